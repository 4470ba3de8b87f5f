/*
 * Lays out a private CUPS daemon in a temporary folder, starts it as a child process, runs CUPS
 * client commands against its socket, and clears away folders and daemons that earlier runs left
 * behind. The constructor first calls raeumereste, then creates the folder, writes besitzer.pid
 * and the configuration, and only then sets angelegt_. starte forks cupsd, records cupsd.pid and
 * polls the socket until it answers. The two PID files are the state that raeumereste reads from
 * other processes' folders. privatcups() keeps one static instance and points this process's
 * CUPS_SERVER at its socket.
 */
#include "tests/druck/privatcups.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

// The process environment, which befehl copies for each client it spawns.
extern char** environ;

namespace tolvek::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// mkdtemp names every folder with this prefix, and raeumereste only looks at folders that start
// with it, so both uses must keep the same value.
constexpr const char* praefix = "tolvek-cups-";

std::string liesdatei(const fs::path& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    return inhalt.str();
}

void schreibedatei(const fs::path& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary | std::ios::trunc) << inhalt;
}

// A missing or empty file reads as 0, which callers take as "no owner" or "no daemon".
pid_t liespid(const fs::path& pfad) {
    const std::string text = liesdatei(pfad);
    return static_cast<pid_t>(std::atol(text.c_str()));
}

// The first of two fixed paths that is executable; an empty result makes starte report that cupsd
// is not installed.
std::string cupsdprogramm() {
    for (const char* kandidat : {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"}) {
        if (::access(kandidat, X_OK) == 0) {
            return kandidat;
        }
    }
    return {};
}

// The last lines of a log, for a message that says why the daemon did not come up.
std::string schwanz(const fs::path& pfad) {
    const std::string text = liesdatei(pfad);
    // A 2000-byte log, for example, yields its last 600 bytes.
    return text.size() > 600 ? text.substr(text.size() - 600) : text;
}

}  // namespace

bool socketnimmtan(const std::string& pfad) {
    sockaddr_un adresse{};
    // sun_path must hold the path and its terminating NUL, so a path that does not fit cannot be
    // addressed.
    if (pfad.size() >= sizeof(adresse.sun_path)) {
        return false;
    }
    adresse.sun_family = AF_UNIX;
    std::memcpy(adresse.sun_path, pfad.c_str(), pfad.size() + 1);
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        return false;
    }
    // connect succeeds only while something listens on the socket; the probe socket is closed
    // straight away.
    const bool ok = ::connect(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
    ::close(s);
    return ok;
}

bool prozesslebt(pid_t pid) {
    // Signal 0 only probes whether the process exists; any error other than ESRCH (EPERM, for
    // instance) still counts as alive.
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH)) {
        return false;
    }
    // A process whose parent is gone may stay a zombie where nobody reaps: that one is dead.
    const std::string stat = liesdatei("/proc/" + std::to_string(pid) + "/stat");
    // The command name in parentheses may itself contain ')' or spaces, so the state letter is
    // read two characters after the last ')'. An unreadable stat file counts as alive.
    const auto klammer = stat.rfind(')');
    return klammer == std::string::npos || stat.size() < klammer + 3 || stat[klammer + 2] != 'Z';
}

void raeumereste() {
    std::error_code fehler;
    // With the error_code overload, an unreadable temp folder yields no entries instead of
    // throwing.
    for (const auto& eintrag : fs::directory_iterator(fs::temp_directory_path(), fehler)) {
        const std::string name = eintrag.path().filename().string();
        if (name.rfind(praefix, 0) != 0 || !eintrag.is_directory(fehler)) {
            continue;
        }
        const pid_t besitzer = liespid(eintrag.path() / "besitzer.pid");
        if (besitzer == ::getpid() || prozesslebt(besitzer)) {
            continue;  // a test that still runs, perhaps in parallel
        }
        // A folder without its owner yet may be one a parallel test is just laying out.
        const auto alter = fs::file_time_type::clock::now() - eintrag.last_write_time(fehler);
        // A folder 30 s old with no besitzer.pid is skipped; the same folder at 2 min old is
        // removed.
        if (besitzer <= 0 && alter < 1min) {
            continue;
        }
        const pid_t daemon = liespid(eintrag.path() / "cupsd.pid");
        // Only the daemon started on that folder's configuration, not whatever has its PID now.
        const std::string befehl = liesdatei("/proc/" + std::to_string(daemon) + "/cmdline");
        if (befehl.empty() && prozesslebt(daemon)) {
            continue;  // still inside exec: its arguments are not there yet; next time
        }
        // If the PID now belongs to an unrelated program, its cmdline lacks the folder path and it
        // is left alone; the folder is removed either way.
        if (daemon > 0 && befehl.find(eintrag.path().string()) != std::string::npos) {
            ::kill(daemon, SIGKILL);
        }
        fs::remove_all(eintrag.path(), fehler);
    }
}

// Each early return leaves angelegt_ false and the reason in fehler_, so starte later returns
// false without trying.
PrivatCups::PrivatCups() {
    raeumereste();
    std::string muster = (fs::temp_directory_path() / (std::string(praefix) + "XXXXXX")).string();
    if (::mkdtemp(muster.data()) == nullptr) {
        fehler_ = "no temporary folder: " + std::string(std::strerror(errno));
        return;
    }
    ordner_ = muster;
    socket_ = ordner_ + "/cups.sock";
    // Written right after mkdtemp so that raeumereste in another process sees an owner; before
    // that, the one-minute grace period protects the folder.
    schreibedatei(ordner_ + "/besitzer.pid", std::to_string(::getpid()));

    const fs::path o(ordner_);
    // fang receives the capture queues' output files (see fangdatei).
    for (const char* unter : {"spool", "spool/tmp", "cache", "state", "log", "ppd", "fang"}) {
        fs::create_directories(o / unter);
    }
    // cupsd refuses to run its filters as root, so it takes the print system's own account;
    // that account needs the spool, cache, state and log folders.
    const passwd* lp = ::getpwnam("lp");
    const group* lpgruppe = ::getgrnam("lp");
    if (lp == nullptr || lpgruppe == nullptr) {
        fehler_ = "no user or group lp for the print system";
        return;
    }
    // The "" entry is the folder itself. A failed chown counts as an error only when running as
    // root; chmod 0775 gives group lp write access.
    for (const char* unter : {"", "spool", "spool/tmp", "cache", "state", "log", "ppd", "fang"}) {
        const std::string pfad = (o / unter).string();
        if (::chown(pfad.c_str(), 0, lpgruppe->gr_gid) != 0 && ::geteuid() == 0) {
            fehler_ = "chown " + pfad + ": " + std::strerror(errno);
            return;
        }
        ::chmod(pfad.c_str(), 0775);
    }

    // Only the socket: no network port, no browsing, no web interface, nothing outside the
    // folder.
    schreibedatei(o / "cupsd.conf",
                  "Listen " + socket_ +
                      "\n"
                      "LogLevel info\n"
                      "Browsing No\n"
                      "BrowseLocalProtocols none\n"
                      "WebInterface No\n"
                      "DefaultAuthType None\n"
                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                      "</Policy>\n");
    // Every place the daemon writes lies in the folder; a file device may print into a file.
    std::string dateien = "User lp\nGroup lp\nSystemGroup root\nFileDevice Yes\n";
    // Each value is appended directly to ordner_, so "" names the folder itself and every other
    // entry starts with a slash.
    const std::pair<const char*, const char*> orte[] = {{"ServerRoot", ""},
                                                        {"RequestRoot", "/spool"},
                                                        {"TempDir", "/spool/tmp"},
                                                        {"CacheDir", "/cache"},
                                                        {"StateDir", "/state"},
                                                        {"ErrorLog", "/log/error_log"},
                                                        {"AccessLog", "/log/access_log"},
                                                        {"PageLog", "/log/page_log"},
                                                        {"Printcap", "/printcap"}};
    for (const auto& [schluessel, unter] : orte) {
        dateien += std::string(schluessel) + " " + ordner_ + unter + "\n";
    }
    schreibedatei(o / "cups-files.conf", dateien);
    // Set last, so only a fully written configuration lets starte run.
    angelegt_ = true;
}

PrivatCups::~PrivatCups() {
    stoppe();
    if (!ordner_.empty()) {
        std::error_code fehler;
        fs::remove_all(ordner_, fehler);
    }
}

bool PrivatCups::starte() {
    if (laeuft()) {
        return true;
    }
    if (!angelegt_) {
        return false;
    }
    const std::string programm = cupsdprogramm();
    if (programm.empty()) {
        fehler_ = "cupsd is not installed";
        return false;
    }
    const std::string konfiguration = ordner_ + "/cupsd.conf";
    const std::string dateien = ordner_ + "/cups-files.conf";
    const std::string protokoll = ordner_ + "/log/cupsd.out";
    // Everything the child needs is made before the fork: after it, only system calls.
    std::array<const char*, 7> argumente{
        programm.c_str(), "-f", "-c", konfiguration.c_str(), "-s", dateien.c_str(), nullptr};
    // Taken before the fork so the child can tell whether its parent died before the death signal
    // was armed.
    const pid_t eltern = ::getpid();
    const pid_t kind = ::fork();
    if (kind < 0) {
        fehler_ = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (kind == 0) {
        // Dies with the test process however that ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent ended between fork and prctl, no death signal would ever arrive, so the
        // child quits instead of starting an orphaned daemon.
        if (::getppid() != eltern) {
            ::_exit(127);
        }
        // Truncated on every start; the tail of this file goes into the error message when cupsd
        // exits early.
        const int aus = ::open(protokoll.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (aus >= 0) {
            ::dup2(aus, STDOUT_FILENO);
            ::dup2(aus, STDERR_FILENO);
        }
        ::execv(argumente[0], const_cast<char* const*>(argumente.data()));
        ::_exit(127);
    }
    pid_ = kind;
    // Recorded so that raeumereste in a later process can kill this daemon should this process die
    // without unwinding.
    schreibedatei(ordner_ + "/cupsd.pid", std::to_string(pid_));

    // Polls every 20 ms for up to 15 s. An early exit is reaped with WNOHANG and reported together
    // with the tails of both logs.
    const auto frist = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < frist) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            fehler_ = "cupsd ended at start: " + schwanz(protokoll) +
                      schwanz(fs::path(ordner_) / "log/error_log");
            return false;
        }
        if (socketnimmtan(socket_)) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    // On timeout the child is stopped so that no half-started daemon lingers.
    stoppe();
    fehler_ = "cupsd did not open its socket within 15 s";
    return false;
}

// Does nothing without a child. Otherwise it sends SIGTERM, polls every 10 ms for up to 5 s, then
// sends SIGKILL and waits blocking. pid_ is reset in every case.
void PrivatCups::stoppe() {
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGTERM);
    const auto frist = std::chrono::steady_clock::now() + 5s;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > frist) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    pid_ = -1;
}

std::string PrivatCups::fangdatei(const std::string& name) const {
    return ordner_ + "/fang/" + name + ".pdf";
}

// -E enables the queue and lets it accept jobs; the device is a file URI inside the fang folder.
bool PrivatCups::fangdrucker(const std::string& name) {
    const Befehlsergebnis e =
        befehl({"lpadmin", "-p", name, "-E", "-v", "file://" + fangdatei(name), "-m",
                "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd", "-o", "PageSize=A4"});
    if (e.status != 0) {
        fehler_ = "lpadmin: " + e.ausgabe;
        return false;
    }
    return true;
}

// Every inherited CUPS_SERVER entry is dropped and this daemon's socket is appended, so the client
// asks this daemon only.
Befehlsergebnis PrivatCups::befehl(const std::vector<std::string>& argumente) const {
    Befehlsergebnis ergebnis;
    // The client asks this daemon and no other, whatever the environment says.
    std::vector<std::string> umgebung;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "CUPS_SERVER=", 12) != 0) {
            umgebung.emplace_back(*e);
        }
    }
    umgebung.push_back("CUPS_SERVER=" + socket_);
    std::vector<char*> envp;
    for (std::string& e : umgebung) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    // A copy, because argv needs non-const char pointers.
    std::vector<std::string> kopie(argumente);
    std::vector<char*> argv;
    for (std::string& a : kopie) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    std::array<int, 2> rohr{};
    // O_CLOEXEC closes the original pipe ends in the child; the dup2 copies onto stdout and stderr
    // do not inherit the flag and so stay open across exec.
    if (::pipe2(rohr.data(), O_CLOEXEC) != 0) {
        ergebnis.ausgabe = std::strerror(errno);
        return ergebnis;
    }
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&aktionen, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t kind = -1;
    const int rc = ::posix_spawnp(&kind, argv[0], &aktionen, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(rohr[1]);
    // The spawn itself failed: status stays -1 and the output holds the reason.
    if (rc != 0) {
        ::close(rohr[0]);
        ergebnis.ausgabe = argumente[0] + ": " + std::strerror(rc);
        return ergebnis;
    }
    std::array<char, 4096> puffer{};
    ssize_t n = 0;
    // Reading until EOF before waitpid keeps a child with large output from blocking on a full
    // pipe.
    while ((n = ::read(rohr[0], puffer.data(), puffer.size())) > 0) {
        ergebnis.ausgabe.append(puffer.data(), static_cast<std::size_t>(n));
    }
    ::close(rohr[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    // A client killed by a signal gives -1.
    ergebnis.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ergebnis;
}

std::string PrivatCups::offeneauftraege() const {
    return befehl({"lpstat", "-o"}).ausgabe;
}

std::string PrivatCups::fertigeauftraege() const {
    return befehl({"lpstat", "-W", "completed", "-o"}).ausgabe;
}

// Polls lpstat -o every 50 ms and returns true at the first empty output.
bool PrivatCups::warteaufleere(int millisekunden) const {
    const auto frist = std::chrono::steady_clock::now() + std::chrono::milliseconds(millisekunden);
    while (std::chrono::steady_clock::now() < frist) {
        if (offeneauftraege().empty()) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// The function-local static is built on the first call. CUPS_SERVER is set only once, and only
// when the socket path is non-empty; it stays empty when mkdtemp failed.
PrivatCups& privatcups() {
    static PrivatCups cups;
    static const bool gesetzt = [] {
        return !cups.socket().empty() && ::setenv("CUPS_SERVER", cups.socket().c_str(), 1) == 0;
    }();
    (void)gesetzt;
    return cups;
}

}  // namespace tolvek::test

#pragma once
// A CUPS daemon of the tests' own: its configuration, spool, cache, state, logs and socket all
// in a temporary folder, so the machine's own print system (if any) is never asked or changed.
// Queues added here print into files ("capture queues"), which the tests read back.
//
// The daemon is a child of the test process and is stopped by its PID when the object goes.
// Should the test process die without unwinding (a crash, SIGKILL), the kernel stops the daemon
// too (the parent-death signal), and the next start removes what such a run left behind.

#include <sys/types.h>

#include <string>
#include <vector>

namespace tolvek::test {

struct Befehlsergebnis {
    int status = -1;      // exit status, or -1 when the command could not run or was killed
    std::string ausgabe;  // standard output and standard error together
};

class PrivatCups {
  public:
    // Lays out the folder and the configuration; the daemon starts with starte().
    PrivatCups();
    ~PrivatCups();
    PrivatCups(const PrivatCups&) = delete;
    PrivatCups& operator=(const PrivatCups&) = delete;

    // Starts cupsd unless it runs; false when it cannot start at all, and fehler() says why.
    bool starte();
    bool laeuft() const { return pid_ > 0; }
    const std::string& fehler() const { return fehler_; }
    pid_t pid() const { return pid_; }
    const std::string& ordner() const { return ordner_; }
    // The value of CUPS_SERVER that reaches this daemon.
    const std::string& socket() const { return socket_; }

    // Adds (or replaces) an enabled queue name on A4 paper whose device is the file
    // fangdatei(name), through the generic PDF printer model; false with the reason in fehler().
    bool fangdrucker(const std::string& name);
    std::string fangdatei(const std::string& name) const;

    // Runs a CUPS client command (lpstat, lpadmin, cupsdisable, ...) against this daemon.
    Befehlsergebnis befehl(const std::vector<std::string>& argumente) const;

    // The jobs not yet completed ("lpstat -o"), one line each; empty when none.
    std::string offeneauftraege() const;
    // The completed jobs, one line each.
    std::string fertigeauftraege() const;
    // Waits until no job is pending (each has reached its capture file); false on timeout.
    bool warteaufleere(int millisekunden = 20000) const;

    // Stops the daemon by its PID (SIGTERM, then SIGKILL) and waits for it.
    void stoppe();

  private:
    std::string ordner_;
    std::string socket_;
    std::string fehler_;
    bool angelegt_ = false;  // folder and configuration are in place
    pid_t pid_ = -1;
};

// The test process's one daemon. The first call lays out its folder and points CUPS_SERVER of
// this process at it, so call it before anything asks the print system; the daemon is stopped
// when the process ends.
PrivatCups& privatcups();

// Removes what runs that ended without cleaning up left behind: their daemon, where one still
// runs, and their folder. Folders of daemons whose test process still runs stay alone.
void raeumereste();

// True once a daemon listens on the socket at pfad (it then takes jobs).
bool socketnimmtan(const std::string& pfad);

// True while a process of that PID exists and is not a zombie.
bool prozesslebt(pid_t pid);

}  // namespace tolvek::test

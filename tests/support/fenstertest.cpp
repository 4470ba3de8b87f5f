/*
 * A window-test fixture: SetUp moves the process into a fresh temporary folder and clears
 * umgebung, starte builds and shows a Fenster from that umgebung, and the helpers click controls
 * of form1 and read or write files by name. TearDown clears form1 and form30 before the window is
 * destroyed, then restores the earlier working directory.
 */
#include "tests/support/fenstertest.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

void waehle(QAbstractButton* knopf) {
    // Clicks 6 pixels from the left edge at half the height, not at the default center point.
    QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2));
}

void Fenstertest::SetUp() {
    ASSERT_TRUE(ordner_.isValid());
    vorher_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ordner_.path()));
    umgebung.leere();
}

void Fenstertest::TearDown() {
    // form1 and form30 point into fenster_, so they are cleared before it is destroyed and never
    // left dangling.
    form1 = nullptr;
    form30 = nullptr;
    fenster_.reset();
    QDir::setCurrent(vorher_);
}

tolvek::TForm1& Fenstertest::starte() {
    // A second starte replaces the earlier window, and form1 and form30 then point into the new
    // one.
    fenster_ = std::make_unique<tolvek::Fenster>(umgebung);
    form1 = &fenster_->form1;
    form30 = &fenster_->form30;
    fenster_->zeige();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form1));
    return *form1;
}

void Fenstertest::melde(const QString& name) {
    form1->Edit1->setText(name);
    QTest::mouseClick(form1->BitBtn1, Qt::LeftButton);
}

void Fenstertest::druecke() {
    const std::size_t vorher = umgebung.dateidialoge.size();
    QTest::mouseClick(form1->Button3, Qt::LeftButton);
    // Waits at most 5000 ms, handling events in slices of up to 50 ms, until umgebung has recorded
    // one more file dialog, which the failure message below treats as the sign of a render run.
    QDeadlineTimer frist(5000);
    while (umgebung.dateidialoge.size() == vorher && !frist.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // As an ASSERT inside a void helper, a failure ends only druecke; the calling test goes on
    // unless it checks for fatal failures.
    ASSERT_GT(umgebung.dateidialoge.size(), vorher) << "Start ran no render run";
}

void Fenstertest::schreibe(const QString& name, const std::string& bytes) const {
    QFile f(pfad(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

std::string Fenstertest::lies(const QString& name) const {
    QFile f(pfad(name));
    if (!f.open(QIODevice::ReadOnly)) {
        // A missing or unreadable file reads as "<fehlt>" instead of throwing, so a comparison
        // against the expected bytes fails with readable text.
        return "<fehlt>";
    }
    return f.readAll().toStdString();
}

/*
 * Builds the about window: a separate top-level window with the logo, a text box listing product
 * name, version, release state, maker and web address, and a close button that closes it. Form30
 * refers to the window and is cleared only by the destructor of the window it points at, so
 * destroying another instance leaves it alone. The window is centred on the primary screen when
 * one exists.
 */
#include "app/tolvek/tform30.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "app/produkt/produkt.h"
#include "app/tolvek/fensterhilfen.h"

namespace tolvek {

// Null until assigned; the destructor clears it when it points at the window being destroyed.
TForm30* Form30 = nullptr;

// Qt::Window makes it a top-level window of its own even when it has a parent.
TForm30::TForm30(QWidget* parent) : QWidget(parent, Qt::Window) {
    ladebilder();
    setObjectName(QStringLiteral("Form30"));
    setWindowTitle(QStringLiteral("über Tolvek Kavrin"));
    resize(490, 252);
    setFont(schrift(schriftsans, 11));
    faerbe(this, QPalette::Window, palette().color(QPalette::Button));
    // The main window alone ends the program, even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 21, 209, 116);
    Image2->setPixmap(QPixmap(QStringLiteral(":/bilder/logo.jpg")));
    Image2->setScaledContents(true);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                              QStringLiteral("S&chließen"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(336, 160, 97, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(248, 24, 185, 113);
    faerbe(Memo1, QPalette::Base, QColor(167, 216, 245));
    // The entries are joined by newlines; the empty QString leaves a blank line between the
    // release state and the maker.
    Memo1->setPlainText(
        QStringList{QString::fromLatin1(produktname), QString::fromLatin1(produktversion),
                    QString::fromLatin1(produktstand), QString(), QString::fromLatin1(hersteller),
                    QString::fromLatin1(webadresse)}
            .join(QLatin1Char('\n')));

    // The close button first, so it has the focus when the window opens.
    setTabOrder(BitBtn1, Memo1);
    BitBtn1->setFocus();

    if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        // Moves the window so its centre meets the screen's free area's centre: with a 1920x1040
        // area at the origin (centre 959,519) and this 490x252 rectangle (centre 244,125), it goes
        // to 715,394.
        move(schirm->availableGeometry().center() - rect().center());
    }
}

TForm30::~TForm30() {
    if (Form30 == this) {
        Form30 = nullptr;
    }
}

}  // namespace tolvek

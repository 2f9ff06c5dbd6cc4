#include "window/qt/game_message.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "window/qt/drawn_frame.h"

namespace {

// Room a title bar takes besides its caption: an icon and a margin at the left, up to three boxes
// and a margin at the right (the widest common window-manager themes), and the caption's own
// padding.
constexpr int kTitleBarRoom = 160;

bool programDrawsFrames() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

GameMessage::GameMessage(QWidget& owner, const QString& text, const QString& title)
    : QDialog(&owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("GameMessage"));
    setWindowTitle(title);
    setWindowModality(Qt::NonModal);

    text_ = new QLabel(text, this);
    text_->setAlignment(Qt::AlignCenter);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttons->setCenterButtons(true);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setDefault(true);
    ok_->setIcon(QIcon());  // a plain OK, as message boxes have it
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    column->addWidget(text_);
    column->addWidget(buttons);
    // The frame shows the title in full: the box is at least as wide as the title needs.
    ensurePolished();
    const QSize least = sizeHint();
    setFixedSize(std::max(least.width(), widthForTitle(title, font())), least.height());
}

GameMessage::~GameMessage() = default;

QString GameMessage::text() const { return text_->text(); }

int GameMessage::widthForTitle(const QString& title, const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarRoom;
}

void GameMessage::run()
{
    QEventLoop waitForOk;
    connect(this, &QDialog::finished, &waitForOk, &QEventLoop::quit);
    QWidget* shown = this;
    if (programDrawsFrames()) {
        // A frame of the game's own, held over the game's window like any dialog.
        QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
        frame_ = std::make_unique<DrawnFrame>(*this, owner);
        shown = frame_.get();
        setVisible(true);  // as the frame's content
    }
    shown->show();
    ok_->setFocus();
    waitForOk.exec(QEventLoop::DialogExec);
    frame_.reset();
}

#include "window/qt/form1.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include "window/layout.h"
#include "window/qt/field_pointer.h"
#include "window/qt/key_codes.h"
#include "window/qt/picture_box.h"
#include "window/qt/qt_pictures.h"

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QFont labelFont()
{
    QStringList families;
    for (const std::string_view family : layout::kLabelFonts) {
        families << fromUtf8(family);
    }
    QFont font;
    font.setFamilies(families);
    font.setPointSize(layout::kLabelPointSize);
    font.setBold(true);
    return font;
}

}  // namespace

Form1::Form1(FormCoreOptions options)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      core_(*this, std::move(options))
{
    setWindowTitle(QString::fromUtf8(layout::kCaption));
    setWindowIcon(QIcon(QPixmap::fromImage(toImage(iconPicture()))));
    setFixedSize(layout::kClientWidth, layout::kClientHeight);
    QPalette field = palette();
    field.setColor(QPalette::Window, toColour(layout::kFieldColour));
    setPalette(field);
    setAutoFillBackground(true);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(labelFont());
    label1_->move(0, 0);
    label1_->adjustSize();

    for (int index = 0; index < kSpriteCount; ++index) {
        const auto sprite = static_cast<Sprite>(index);
        const PixelArt* picture = layout::spritePicture(sprite);
        auto* pictureBox = new PictureBox(this, layout::spriteBox(sprite), picture ? toImage(*picture) : QImage());
        pictureBox->setObjectName(fromUtf8(spriteName(sprite)));
        sprites_[static_cast<std::size_t>(index)] = pictureBox;
    }

    command1_ = new QPushButton(QString::fromUtf8(layout::kStartCaption), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setDefault(true);  // looks the part; Enter itself goes through the core
    command1_->setGeometry(layout::kStartButton.x, layout::kStartButton.y, layout::kStartButton.width,
                           layout::kStartButton.height);
    connect(command1_, &QPushButton::clicked, this, [this] { core_.startClicked(); });

    // Raised bottom to top: each control ends up over all those before it.
    for (const layout::FieldControl& stacked : layout::kStackingOrder) {
        control(stacked)->raise();
    }

    timer1_.setSingleShot(true);
    timer1_.setTimerType(Qt::PreciseTimer);
    connect(&timer1_, &QTimer::timeout, this, [this] { core_.alarmRang(); });

    core_.load();
    fieldPointer_ = std::make_unique<FieldPointer>(this, command1_, core_);  // the field held steers

    // Key preview: every key press for this window passes its QWindow exactly once, before Qt
    // hands it to the focused control (and, if ignored, on to each parent in turn).
    create();
    windowHandle()->installEventFilter(this);
}

Form1::~Form1() = default;

QWidget* Form1::control(const layout::FieldControl& control) const
{
    switch (control.kind) {
    case layout::FieldControl::Kind::label1: return label1_;
    case layout::FieldControl::Kind::command1: return command1_;
    default: return &box(control.sprite);
    }
}

PictureBox& Form1::box(Sprite sprite) const
{
    const int index = spriteIndex(sprite);
    if (index < 0 || index >= kSpriteCount) {
        qFatal("Form1: there is no sprite number %d", index);
    }
    return *sprites_[static_cast<std::size_t>(index)];
}

void Form1::moveSprite(Sprite sprite, std::int64_t x, std::int64_t y)
{
    // The rules place every sprite every tick, the slow bird mostly on the pixel where it is:
    // Qt would still recount the field's covered area for a move that changes nothing.
    PictureBox& moved = box(sprite);
    const QPoint place(layout::unitsToPixelsX(x), layout::unitsToPixelsY(y));
    if (moved.pos() != place) {
        moved.move(place);
    }
}

void Form1::setSpriteVisible(Sprite sprite, bool visible) { box(sprite).setVisible(visible); }

void Form1::setScoreText(std::string_view text)
{
    // Every tick sets the label, mostly to what it already says: leave it alone then.
    const QUtf8StringView wanted(text.data(), static_cast<qsizetype>(text.size()));
    if (QAnyStringView::equal(wanted, label1_->text())) {
        return;
    }
    label1_->setText(wanted.toString());
    label1_->adjustSize();
}

void Form1::setStartButtonVisible(bool visible)
{
    // Hidden alone, a button that has the focus would still answer Space; disabled, it answers
    // nothing and Qt moves the focus off it.
    command1_->setEnabled(visible);
    command1_->setVisible(visible);
}

void Form1::setAlarm(std::chrono::nanoseconds wait)
{
    // Qt's timers count whole milliseconds: wait at least until the deadline; the core keeps the
    // deadlines themselves exact, so the average rate stays exact too.
    timer1_.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
}

void Form1::cancelAlarm() { timer1_.stop(); }

void Form1::showMessage(std::string_view text, std::string_view title)
{
    QMessageBox message(QMessageBox::NoIcon, fromUtf8(title), fromUtf8(text), QMessageBox::Ok, this);
    openMessage_ = &message;
    QEventLoop waitForOk;
    connect(&message, &QDialog::finished, &waitForOk, &QEventLoop::quit);
    message.show();
    waitForOk.exec(QEventLoop::DialogExec);
    openMessage_ = nullptr;
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The game ends in any state. An open message goes too, so that no window is left and Qt
    // quits; the interrupted end-of-game sequence finishes unseen.
    if (openMessage_) {
        openMessage_->done(QMessageBox::Ok);
    }
    event->accept();
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // The top-level window: Form1's own, or that of a frame drawn around it.
    if (watched == window()->windowHandle() && event->type() == QEvent::KeyPress) {
        return keyDown(static_cast<const QKeyEvent&>(*event));
    }
    return QWidget::eventFilter(watched, event);
}

bool Form1::keyDown(const QKeyEvent& event)
{
    return core_.keyDown(toKeyCode(event), toShift(event.modifiers())) == KeyAfter::usedUp;
}

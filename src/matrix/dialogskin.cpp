/*
 * Builds the skinned parts of the matrix dialogs: an inner panel styled through its object name,
 * and a title frame that takes over the caller's title label and close button and lays them side
 * by side. The frame and the label paint the same gradient, and the row has no margin or spacing,
 * so the bar reads as one strip.
 */
#include "matrix/dialogskin.h"

#include "app/captiontitle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace DialogSkin {

namespace {
namespace dialogskin {
// One vertical gradient string, used by both the frame and the label so that their backgrounds
// match exactly.
const char kTitleGradient[] =
    "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 #E6F5FD, stop:1 #A8CEE5)";
} // namespace dialogskin
}

QWidget *makeMainPanel(QWidget *dialog)
{
    auto *panel = new QWidget(dialog);
    panel->setObjectName(QStringLiteral("widgetMain"));
    panel->setStyleSheet(QStringLiteral(
        "QWidget#widgetMain{border: 1px solid lightblue; border-radius: 10px; "
        "border-image: url(:/images/dialogbackground.png);color: rgb(3, 67, 115);}"));
    return panel;
}

QFrame *makeTitleFrame(QWidget *parent, QLabel *title, QPushButton *close)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("titleframe"));
    frame->setStyleSheet(QStringLiteral("QFrame#titleframe{background: %1;}")
                             .arg(QLatin1String(dialogskin::kTitleGradient)));
    title->setParent(frame);
    title->setFixedHeight(31);
    title->setStyleSheet(QStringLiteral("background: %1;").arg(QLatin1String(dialogskin::kTitleGradient)));
    close->setParent(frame);
    close->setFixedSize(34, 31);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(title);
    row->addWidget(close);
    CaptionTitle::follow(parent->window(), title);
    return frame;
}

} // namespace DialogSkin

/*
 * Draws a two-state slide switch and animates its knob. calcGeometry derives the track, knob and
 * gradients from the widget size and runs again on every resize. A left release inside the widget,
 * or setToggle, sets m_bChecked and starts m_pTimer. timerout then moves m_dOffset one step per
 * tick toward the new end and stops there. paintEvent draws only from these fields, so m_dOffset
 * is the single animated value.
 */
#include "mainwindow/cbtnslideswitch.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {
namespace cbtnslideswitch {

const QColor kOffColour(116, 116, 116);
const QColor kOnColour(0, 104, 183);

void fillStops(QGradient &gradient, const QColor &colour, std::initializer_list<qreal> stops)
{
    // All stops get one colour, so each gradient paints a flat fill.
    for (qreal stop : stops)
        gradient.setColorAt(stop, colour);
}

QPen textPen(const QColor &colour)
{
    return QPen(colour, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace cbtnslideswitch
} // namespace

CBtnSlideSwitch::CBtnSlideSwitch(QWidget *parent)
    : QWidget(parent), m_pTimer(new QTimer(this)), m_strOffText(tr("Hide")), m_strOnText(tr("Show"))
{
    // calcGeometry below works from this size.
    setFixedSize(100, 30);
    QFont f = font();
    f.setWeight(QFont::Bold);
    f.setPointSize(10);
    setFont(f);
    connect(m_pTimer, &QTimer::timeout, this, &CBtnSlideSwitch::timerout, Qt::DirectConnection);
    calcGeometry();
}

void CBtnSlideSwitch::calcGeometry()
{
    const int h = height();
    const int w = width();
    // For example, with a margin of 4 on 100 x 30: track 26, knob radius 13, travel 100 - 4 - 26 =
    // 70.
    m_dTrackHeight = h - m_dMargin;
    m_dKnobRadius = m_dTrackHeight / 2;
    m_dTravel = w - m_dMargin - 2 * m_dKnobRadius;
    // The offset snaps to the end of the current state, so a resize cuts any animation short.
    m_dOffset = m_bChecked ? m_dTravel : 0;
    m_rectWidget = QRect(0, 0, w, h);
    m_dCornerRadius = h / 2;
    // c is both the x of the left end circle's centre and the y of the track's middle line.
    const int c = static_cast<int>(m_dKnobRadius + m_dMargin / 2);
    m_rectMiddle = QRectF(c, static_cast<int>(m_dMargin / 2), static_cast<int>(m_dTravel),
                          static_cast<int>(m_dTrackHeight));
    // The right end circle sits one travel to the right of the left one.
    m_ptRightCentre = QPointF(static_cast<int>(m_dTravel + c), c);
    m_ptLeftCentre = QPointF(c, c);

    const QPointF top(c, m_dMargin / 2);
    const QPointF bottom(c, m_dMargin / 2 + static_cast<int>(m_dTrackHeight));
    m_gradOff = QLinearGradient(top, bottom);
    cbtnslideswitch::fillStops(m_gradOff, cbtnslideswitch::kOffColour, {0, 0.2, 0.5, 0.8, 1});
    m_gradOn = QLinearGradient(top, bottom);
    cbtnslideswitch::fillStops(m_gradOn, cbtnslideswitch::kOnColour, {0, 0.2, 0.5, 0.8, 1});
    m_gradOffEnd = QRadialGradient(m_ptRightCentre, m_dKnobRadius);
    cbtnslideswitch::fillStops(m_gradOffEnd, cbtnslideswitch::kOffColour, {0, 0.5, 1});
    m_gradOnEnd = QRadialGradient(m_ptLeftCentre, m_dKnobRadius);
    cbtnslideswitch::fillStops(m_gradOnEnd, cbtnslideswitch::kOnColour, {0, 0.5, 1});
}

void CBtnSlideSwitch::setToggle(bool on)
{
    m_bChecked = on;
    // Unlike a click, this emits nothing and leaves m_bAnimating clear; the knob slides from
    // wherever it is.
    m_pTimer->start(1);
}

void CBtnSlideSwitch::timerout()
{
    // Travel 70 over 10 steps moves 7 per tick; a step count of 0 moves the whole travel in one
    // tick.
    const qreal step = m_dTravel / (m_nSteps == 0 ? 1 : m_nSteps);
    if (m_bChecked) {
        m_dOffset += step;
        // Any overshoot is clamped to the end, and clicks are taken again.
        if (m_dOffset >= m_dTravel) {
            m_pTimer->stop();
            m_bAnimating = false;
            m_dOffset = m_dTravel;
        }
    } else {
        m_dOffset -= step;
        if (m_dOffset <= 0) {
            m_pTimer->stop();
            m_bAnimating = false;
            m_dOffset = 0;
        }
    }
    update();
}

void CBtnSlideSwitch::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press lets this widget receive the matching release.
    event->accept();
}

void CBtnSlideSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    // Clicks are ignored while the knob is still sliding.
    if (m_bAnimating || event->button() != Qt::LeftButton)
        return;
    // Releasing outside the widget cancels the click.
    if (!m_rectWidget.contains(event->pos()))
        return;
    m_bChecked = !m_bChecked;
    m_bAnimating = true;
    emit clicked();
    emit clicked(m_bChecked);
    m_pTimer->start(1);
}

void CBtnSlideSwitch::enterEvent(QEvent *event)
{
    Q_UNUSED(event)
    m_bHovered = true;
    update();
}

void CBtnSlideSwitch::leaveEvent(QEvent *event)
{
    Q_UNUSED(event)
    m_bHovered = false;
    update();
}

void CBtnSlideSwitch::paintEvent(QPaintEvent *event)
{
    const qreal r = m_dKnobRadius;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Logical coordinates equal the widget's pixels.
    painter.setWindow(m_rectWidget);

    // Off part: right end and the middle of the track.
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_gradOffEnd);
    painter.drawEllipse(m_ptRightCentre, r, r);
    painter.setBrush(m_gradOff);
    painter.drawRect(m_rectMiddle);
    painter.setPen(cbtnslideswitch::textPen(QColor(226, 226, 226)));
    painter.setFont(font());
    // The off text is centred in the track right of the knob's rest position, r in from the
    // track's start.
    painter.drawText(QRect(static_cast<int>(r + m_rectMiddle.x()), static_cast<int>(m_rectMiddle.y()),
                           static_cast<int>(m_dTravel - r), static_cast<int>(m_dTrackHeight)),
                     Qt::AlignCenter, m_strOffText);

    // On part: left end and the track left of the knob.
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_gradOnEnd);
    painter.drawEllipse(m_ptLeftCentre, r, r);
    painter.setBrush(m_gradOn);
    // The on fill covers the track from its start up to the knob's centre, over the off part.
    painter.drawRect(QRect(static_cast<int>(m_rectMiddle.x()), static_cast<int>(m_rectMiddle.y()),
                           static_cast<int>(m_dOffset), static_cast<int>(m_dTrackHeight)));
    const int onWidth = static_cast<int>(m_dOffset - r);
    // The on text appears only once the knob has moved further than its radius.
    if (onWidth > 0) {
        painter.setPen(cbtnslideswitch::textPen(QColor(239, 255, 252)));
        painter.drawText(QRect(static_cast<int>(m_rectMiddle.x()), static_cast<int>(m_rectMiddle.y()),
                               onWidth, static_cast<int>(m_dTrackHeight)),
                         Qt::AlignCenter, m_strOnText);
    }

    painter.setPen(Qt::NoPen);
    if (m_bHovered) {
        painter.setBrush(QColor(0, 0, 0, 50));
        // Hover shades the whole widget with translucent black.
        painter.drawRoundedRect(m_rectWidget, m_dCornerRadius, m_dCornerRadius);
    }

    const QPointF knob(m_ptLeftCentre.x() + m_dOffset, m_ptLeftCentre.y());
    QRadialGradient knobGradient(knob, height() / 2);
    cbtnslideswitch::fillStops(knobGradient, QColor(255, 255, 255, 255), {0, 0.8, 1});
    painter.setBrush(knobGradient);
    // The knob is drawn last, so it lies over the fills, texts and hover shade.
    painter.drawEllipse(knob, r, r);
    event->accept();
}

void CBtnSlideSwitch::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    calcGeometry();
    update();
}

void CBtnSlideSwitch::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Both texts are re-read, and the event does not reach QWidget.
        m_strOnText = tr("Show");
        m_strOffText = tr("Hide");
        update();
        return;
    }
    QWidget::changeEvent(event);
}

#pragma once
// An animated on/off slide switch of 100 x 30 pixels: blue with "Show" and
// the knob on the right when on, grey with "Hide" and the knob on the left
// when off. A left click toggles it (ignored while a click-started slide is
// running) and emits clicked() and clicked(bool).

#include <QLinearGradient>
#include <QPointF>
#include <QRadialGradient>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

class QTimer;

class CBtnSlideSwitch : public QWidget
{
    Q_OBJECT
public:
    explicit CBtnSlideSwitch(QWidget *parent = nullptr);

    // Sets the state and slides the knob to its end; emits nothing.
    void setToggle(bool on);
    bool isToggled() const { return m_bChecked; }
    // The knob's travel from its left rest position (0 off, the full travel on).
    qreal knobOffset() const { return m_dOffset; }

signals:
    void clicked();
    void clicked(bool checked);

private slots:
    void timerout();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void calcGeometry();

    QTimer *m_pTimer = nullptr;
    qreal m_dOffset = 0;
    qreal m_dCornerRadius = 0;
    qreal m_dKnobRadius = 0;
    qreal m_dTravel = 0;
    qreal m_dTrackHeight = 0;
    QLinearGradient m_gradOff;
    QLinearGradient m_gradOn;
    QRadialGradient m_gradOffEnd;
    QRadialGradient m_gradOnEnd;
    QRectF m_rectMiddle;
    QRect m_rectWidget;
    QPointF m_ptRightCentre;
    QPointF m_ptLeftCentre;
    const qreal m_dMargin = 8.0;
    bool m_bAnimating = false;
    bool m_bHovered = false;
    bool m_bChecked = false;
    QString m_strOffText;
    QString m_strOnText;
    quint16 m_nSteps = 50;
};

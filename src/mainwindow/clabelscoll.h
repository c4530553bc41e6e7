#pragma once
// The one-line caption of the title bar: moves its text on a timer, as an
// endless horizontal band (mode 0), upwards line by line (mode 1) or not at
// all (mode 2); any other mode draws nothing. With the time display on, the
// text ends with a "yyyy-MM-dd hh:mm:ss " stamp that every repaint renews.
// The timer runs while the label is shown (and after setSpeed, shown or not)
// and stands still while the pointer is over the label.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTextCharFormat;

class CLabelScoll : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTimeStampLength = 20;

    explicit CLabelScoll(QWidget *parent = nullptr);
    ~CLabelScoll() override;

    void setText(const QString &text);
    // The text without its time stamp.
    QString getText() const;
    // The text as it is painted, time stamp included.
    QString getDisplayText() const { return m_strText; }

    // Callers set the plain text first: turning the display on appends a stamp.
    void setShowTime(bool bShow);
    bool isShowTime() const { return m_bShowTime; }
    void setTextFormat(const QTextCharFormat &format);
    QTextCharFormat *getTextFormat() const { return m_pFormat; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    QColor getTextColor() const { return m_textColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    QColor getBackgroundColor() const { return m_backgroundColor; }
    // Restarts the timer with the new interval, also while the label is hidden.
    void setSpeed(int nMilliseconds);
    int getSpeed() const { return m_nInterval; }
    void setHorOrVer(int nMode) { m_nMode = nMode; }
    int getHorOrVer() const { return m_nMode; }

    // How far the text has moved: pixels in mode 0, two-pixel steps in mode 1.
    int scrollOffset() const { return m_nOffset; }
    bool isMoving() const { return m_nTimerId != 0; }

    QSize sizeHint() const override;

    static QString timeStamp();

signals:
    void MouseDoubleClicked(QString strTitle, QTextCharFormat *fmt, int nHorOrVer, QColor color,
                            QColor colorBackground, int nSpeed, bool bShowTime);

protected:
    void timerEvent(QTimerEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void startMoving();
    void stopMoving();
    // The text broken into lines no wider than the label (at least one
    // character a line).
    QStringList verticalLines(const QString &text) const;

    QString m_strText;
    int m_nOffset = 0;
    int m_nTimerId = 0;
    QColor m_textColor{0, 0, 255};
    QColor m_backgroundColor{213, 235, 248, 0};
    int m_nInterval = 30;
    QTextCharFormat *m_pFormat = nullptr;
    int m_nMode = 0;
    bool m_bShowTime = false;
};

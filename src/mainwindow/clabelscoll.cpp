/*
 * Draws the title-bar caption and moves it with a widget timer whose id, m_nTimerId, is the state
 * every method shares: startMoving and stopMoving keep at most one timer running, show, leave and
 * setSpeed start it, and hide and enter stop it. Each tick advances m_nOffset and either scrolls
 * the widget by one pixel or asks for a repaint. paintEvent then lays copies of the text, or of
 * its wrapped lines, out from that offset, after first renewing the trailing stamp when the time
 * display is on. A double click hands the current settings out through MouseDoubleClicked.
 */
#include "mainwindow/clabelscoll.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QTextCharFormat>
#include <QTimerEvent>

// The label owns the format and frees it in the destructor; its font becomes the widget font,
// which sizeHint, the timer and paintEvent all measure with.
CLabelScoll::CLabelScoll(QWidget *parent)
    : QWidget(parent), m_pFormat(new QTextCharFormat)
{
    m_pFormat->setFontFamily(tr("song typeface"));
    m_pFormat->setFontPointSize(16);
    m_pFormat->setFontWeight(QFont::Normal);
    m_pFormat->setFontItalic(false);
    m_pFormat->setFontUnderline(false);
    setFont(m_pFormat->font());
    m_strText = QStringLiteral("   Bexlon   ");
}

CLabelScoll::~CLabelScoll()
{
    delete m_pFormat;
}

// The pattern gives 10 + 1 + 8 + 1 = 20 characters, matching kTimeStampLength, so cutting that
// many characters off the end removes exactly one stamp.
QString CLabelScoll::timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss "));
}

void CLabelScoll::setText(const QString &text)
{
    m_strText = text;
    update();
    updateGeometry();
}

QString CLabelScoll::getText() const
{
    // For example, "Hello" plus a stamp is 25 characters, and left(25 - 20) gives "Hello"; qMax
    // keeps a text shorter than a stamp from giving a negative count.
    return m_bShowTime ? m_strText.left(qMax(0, m_strText.size() - kTimeStampLength)) : m_strText;
}

void CLabelScoll::setShowTime(bool bShow)
{
    m_bShowTime = bShow;
    if (bShow)
        m_strText += timeStamp();
}

void CLabelScoll::setTextFormat(const QTextCharFormat &format)
{
    m_pFormat->setFont(format.font());
    m_pFormat->setFontPointSize(format.fontPointSize());
    m_pFormat->setFontWeight(format.fontWeight());
    m_pFormat->setFontItalic(format.fontItalic());
    m_pFormat->setFontUnderline(format.fontUnderline());
    setFont(m_pFormat->font());
}

void CLabelScoll::setSpeed(int nMilliseconds)
{
    m_nInterval = nMilliseconds;
    startMoving();
}

QSize CLabelScoll::sizeHint() const
{
    // Measures the whole text, stamp included; setText calls updateGeometry so the layout asks
    // again.
    return fontMetrics().size(Qt::TextSingleLine, m_strText);
}

void CLabelScoll::startMoving()
{
    // One timer at a time: a timer started while another runs would tick on
    // unseen for the label's whole life.
    stopMoving();
    // startTimer returns 0 when no timer could be made, which isMoving then reports as stopped.
    m_nTimerId = startTimer(m_nInterval, Qt::CoarseTimer);
}

void CLabelScoll::stopMoving()
{
    if (m_nTimerId != 0)
        killTimer(m_nTimerId);
    m_nTimerId = 0;
}

void CLabelScoll::timerEvent(QTimerEvent *event)
{
    // Timers other than the label's own go to the base class, and an id of 0 means stopped.
    if (event->timerId() != m_nTimerId || m_nTimerId == 0) {
        QWidget::timerEvent(event);
        return;
    }
    // The offset only counts in the moving modes; in the others it would
    // climb for as long as the program runs.
    switch (m_nMode) {
    case 0:
        ++m_nOffset;
        // The offset wraps at the text's pixel width. For a 120-pixel text it runs 0 to 119 and
        // then returns to 0, where the copies laid every 120 pixels look the same, so the band has
        // no jump.
        if (m_nOffset >= fontMetrics().horizontalAdvance(m_strText))
            m_nOffset = 0;
        // Only the column uncovered on the right is repainted.
        scroll(-1, 0);
        break;
    case 1:
        // Per tick the block of n wrapped lines rises 2n pixels, because paintEvent multiplies the
        // offset by n. With 3 lines of height 16 the start goes 0, -6, ..., -42, then back to 0,
        // which matches -48.
        m_nOffset += 2;
        if (m_nOffset >= fontMetrics().height())
            m_nOffset = 0;
        update();
        break;
    case 2:
        // Still text is repainted on each tick only so that a shown time stamp keeps current.
        update();
        break;
    default:
        break;
    }
}

// The format is passed as the label's own pointer, and the text without its stamp.
void CLabelScoll::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    emit MouseDoubleClicked(getText(), m_pFormat, m_nMode, m_textColor, m_backgroundColor,
                            m_nInterval, m_bShowTime);
}

void CLabelScoll::enterEvent(QEvent *event)
{
    stopMoving();
    QWidget::enterEvent(event);
}

void CLabelScoll::leaveEvent(QEvent *event)
{
    startMoving();
    QWidget::leaveEvent(event);
}

void CLabelScoll::showEvent(QShowEvent *event)
{
    startMoving();
    QWidget::showEvent(event);
}

void CLabelScoll::hideEvent(QHideEvent *event)
{
    stopMoving();
    QWidget::hideEvent(event);
}

// Breaks the text greedily, one character at a time. With a 50-pixel label and 12-pixel
// characters, "abcdef" gives "abcd" (48 pixels) and "ef". A character wider than the label still
// gets a line of its own, and a zero width is treated as 1, giving one character per line.
QStringList CLabelScoll::verticalLines(const QString &text) const
{
    const QFontMetrics metrics = fontMetrics();
    const int limit = qMax(1, width());
    QStringList lines;
    QString line;
    for (const QChar c : text) {
        const QString next = line + c;
        if (!line.isEmpty() && metrics.horizontalAdvance(next) > limit) {
            lines << line;
            line = c;
        } else {
            line = next;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

void CLabelScoll::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_bShowTime)
        m_strText = m_strText.left(qMax(0, m_strText.size() - kTimeStampLength)) + timeStamp();

    QPainter painter(this);
    painter.setPen(m_textColor);
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(m_strText);
    // Empty text paints nothing, not even the background.
    if (textWidth == 0)
        return;

    const auto drawPiece = [&](const QRect &rect, const QString &piece, int flags) {
        painter.fillRect(rect, m_backgroundColor);
        painter.drawText(rect, flags, piece);
    };

    switch (m_nMode) {
    // The copies start at minus the offset and continue until one would begin past the right edge.
    // With a width of 300, a text of 120 and an offset of 50, they sit at -50, 70 and 190.
    case 0:
        // Copies end to end: moving one pixel a tick gives a seamless band.
        for (int x = -m_nOffset; x <= width() - 1; x += textWidth)
            drawPiece(QRect(x, 0, textWidth, height()), m_strText, Qt::AlignLeft | Qt::AlignVCenter);
        break;
    case 1: {
        const int lineHeight = metrics.height();
        const QStringList lines = verticalLines(m_strText);
        const int n = lines.size();
        // Each pass of the outer loop draws one block of n lines, so the blocks repeat every n
        // line heights.
        for (int y = -n * m_nOffset; y <= height() - 1; y += n * lineHeight)
            for (int i = 0; i < n; ++i)
                drawPiece(QRect(0, y + i * lineHeight, textWidth, lineHeight), lines.at(i),
                          Qt::AlignLeft | Qt::AlignTop);
        break;
    }
    case 2:
        // A text longer than the label is clipped at the right.
        drawPiece(QRect(0, 0, textWidth, height()), m_strText, Qt::AlignLeft | Qt::AlignVCenter);
        break;
    default:
        break;
    }
}

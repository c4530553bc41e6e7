/*
 * Implements CLaidOutText. draw lays the text out again only when the text or font differs from
 * the one laid out last. It keeps the width and height from QFontMetricsF and notes whether the
 * text is one line. A one-line text that fits is drawn from the kept QStaticText at a corner
 * worked out from the alignment flags; every other text goes to QPainter::drawText.
 */
#include "matrix/claidouttext.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {
namespace claidouttext {

// Characters that break a line when QPainter::drawText lays a text out.
bool breaksLine(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
           || c == QChar::ParagraphSeparator;
}

} // namespace claidouttext
} // namespace

void CLaidOutText::layOut(const QString &text, const QFont &font)
{
    m_text = text;
    m_font = font;
    const QFontMetricsF metrics(font);
    // The width and height QPainter::drawText centres a line of text by.
    m_width = metrics.horizontalAdvance(text);
    m_height = metrics.height();
    m_oneLine = std::none_of(text.cbegin(), text.cend(), claidouttext::breaksLine);
    m_staticText = QStaticText(text);
    m_staticText.setTextFormat(Qt::PlainText);
    m_laidOut = true;
}

void CLaidOutText::draw(QPainter *painter, const QRectF &rect, int flags, const QString &text,
                        const QFont &font)
{
    if (!m_laidOut || text != m_text || !(font == m_font))
        layOut(text, font);
    painter->setFont(font);
    // Clipping is judged by the laid-out size: without TextDontClip, a text 120 wide in an 80-wide
    // rectangle counts as clipped and goes to drawText, which clips it.
    const bool clipped = !(flags & Qt::TextDontClip) && (m_width > rect.width() || m_height > rect.height());
    // An empty text is still laid out and still sets the painter's font before the early return.
    if (text.isEmpty())
        return;
    if (!m_oneLine || clipped) {
        painter->drawText(rect, flags, text);
        return;
    }
    QPointF at = rect.topLeft();
    // For a rectangle 100 wide and a text 60 wide, AlignHCenter moves the start 20 right and
    // AlignRight moves it 40; with neither flag it stays at the left edge.
    if (flags & Qt::AlignHCenter)
        at.rx() += (rect.width() - m_width) / 2;
    else if (flags & Qt::AlignRight)
        at.rx() += rect.width() - m_width;
    if (flags & Qt::AlignVCenter)
        at.ry() += (rect.height() - m_height) / 2;
    else if (flags & Qt::AlignBottom)
        at.ry() += rect.height() - m_height;
    painter->drawStaticText(at, m_staticText);
}

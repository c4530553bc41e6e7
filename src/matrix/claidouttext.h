#pragma once
// A text that is painted again and again in one font, such as the texts of a
// matrix cell: laid out once and kept (QStaticText), then drawn aligned in a
// rectangle as QPainter::drawText(rect, flags, text) draws it. Laying a text
// out (shaping its glyphs) is most of what drawing it costs, and a cell
// repaints far more often than its texts change. A new text or font is laid
// out again on its next draw.

#include <QFont>
#include <QRectF>
#include <QStaticText>
#include <QString>

class QPainter;

class CLaidOutText
{
public:
    // Draws text in font into rect. flags combine the alignment flags with
    // Qt::TextDontClip; a text that does not fit its rectangle is clipped to
    // it unless TextDontClip is given. Texts of several lines, and texts that
    // must be clipped, are drawn by QPainter::drawText itself.
    void draw(QPainter *painter, const QRectF &rect, int flags, const QString &text, const QFont &font);

private:
    void layOut(const QString &text, const QFont &font);

    QString m_text;
    QFont m_font;
    QStaticText m_staticText;
    qreal m_width = 0;
    qreal m_height = 0;
    bool m_laidOut = false;
    bool m_oneLine = false;
};

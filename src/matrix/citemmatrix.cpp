/*
 * Draws one matrix output as a fixed 245 by 139 graphics item: a coloured body with the input's
 * name, a band along the bottom holding the output's title, a large faded port number and an audio
 * icon. paint looks the output up through the global output manager, picks the colours, refreshes
 * the cached band font and then draws either the normal layout or the plan-preview layout, which
 * splits the body into current and preview halves. The per-cell cache, created at the first paint,
 * holds the band font, its height and the laid-out texts. The painter's pen, brush and font are
 * restored afterwards.
 */
#include "matrix/citemmatrix.h"

#include "app/cappstatus.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/globals.h"
#include "app/keptfont.h"
#include "fontawesome/fontawesomehelp.h"
#include "inputs/ctreewidgetsignal.h"
#include "mainwindow/widget.h"
#include "matrix/claidouttext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGraphicsItem>
#include <QTextCharFormat>

#include <array>

namespace {
namespace citemmatrix {

constexpr int kCellWidth = 245;
constexpr int kCellHeight = 139;
// Each digit of the port number is given this width, so the number's box grows with its digit
// count.
constexpr int kDigitWidth = 48;
constexpr int kNumberBoxHeight = 70;

// Card-type texts, indexed by card type; an empty text adds nothing to the name.
const std::array<const char *, 30> kCardTypeTexts = {
    "unknow", "", "", "", "VGA", "HDMI", "DVI", "SDI", "HDBaseT", "YUV",
    "YC", "CV", "Fiber", "Browse", "", "HDMI-4K", "IP", "", "HDMI", "DVI",
    "VGA", "YUV", "YC", "CVYC", "", "AllCV", "Fiber", "HDBaseT", "RJ45", "SDI"};

QPen solidPen(const QColor &colour)
{
    return QPen(QBrush(colour), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace citemmatrix
} // namespace

struct CItemMatrix::PaintCache
{
    bool formatKnown = false;
    QTextCharFormat format;   // the format the band font was taken from
    QFont bandFont;
    int bandHeight = 0;
    CLaidOutText title;
    CLaidOutText input;
    CLaidOutText preview;
    CLaidOutText number;
};

// The colours one paint uses.
struct CItemMatrix::Palette
{
    QColor base;
    QColor border{51, 120, 168};
    QColor band{100, 153, 191};
    QColor bandText{Qt::white};
    QColor number{12, 94, 151, 30};
    QColor inputText{12, 94, 151};
    QColor currentArea{199, 221, 235};
    QColor previewArea{235, 245, 251};
};

CItemMatrix::CItemMatrix(QGraphicsItem *parent)
    : CArrangeItem(parent)
{
    setAcceptDrops(true);
    setFlags(QGraphicsItem::ItemIsSelectable);
    setAcceptHoverEvents(true);
}

CItemMatrix::~CItemMatrix() = default;

QRectF CItemMatrix::boundingRect() const
{
    return QRectF(0, 0, citemmatrix::kCellWidth, citemmatrix::kCellHeight);
}

// With the cell 245 wide this is (208, 0, 32, 32), the same x range as the box drawAudioIcon draws
// into.
QRectF CItemMatrix::audioIconRect() const
{
    const int width = qRound(boundingRect().width());
    return QRectF(width - 37, 0, 32, 32);
}

// Centres the box across the cell and in the space above the band. For port 12 with a band 23
// high, two digits give width 96, left (245 - 96) / 2 = 74 and top (138 - 23 - 69) / 2 = 23, so
// the box is (74, 23, 96, 70).
QRect CItemMatrix::numberBoxRect(int port, int bandHeight)
{
    const int digits = QString::number(port).size();
    const int left = (citemmatrix::kCellWidth - citemmatrix::kDigitWidth * digits) / 2;
    const int top = ((citemmatrix::kCellHeight - 1) - bandHeight - 69) / 2;
    return QRect(left, top, citemmatrix::kDigitWidth * digits, citemmatrix::kNumberBoxHeight);
}

QString CItemMatrix::cardTypeText(int cardType)
{
    // Any type outside the table, negative included, gives an empty text.
    if (cardType < 0 || cardType >= int(citemmatrix::kCardTypeTexts.size()))
        return QString();
    return QString::fromLatin1(citemmatrix::kCardTypeTexts[size_t(cardType)]);
}

QString CItemMatrix::outputTitleText(const QString &name, int cardType)
{
    const QString text = cardTypeText(cardType);
    // With card type 5 a name N becomes N(HDMI); types whose text is empty, such as 1, leave the
    // name alone.
    return text.isEmpty() ? name : name + QLatin1Char('(') + text + QLatin1Char(')');
}

QString CItemMatrix::inputNameText(int inputPort)
{
    // Port 0 or below means no input and shows nothing, as does a missing main widget or signal
    // tree.
    if (inputPort < 1 || !g_pWidget)
        return QString();
    const CTreeWidgetSignal *tree = g_pWidget->getSignalTree();
    return tree ? tree->getInputNameByPort(inputPort) : QString();
}

QString CItemMatrix::currentInputText(int inputPort)
{
    return tr("Current: ") + inputNameText(inputPort);
}

QString CItemMatrix::previewInputText(int inputPort)
{
    return tr("Preview：") + inputNameText(inputPort);
}

CItemMatrix::Palette CItemMatrix::choosePalette(const QStyleOptionGraphicsItem *option,
                                                const CDataMatrixOutput *output) const
{
    // The steps overwrite each other in order: disabled greys, then the output's own colours, then
    // the selected look (only when enabled), and last the disabled base. A disabled cell therefore
    // keeps its output's area colours under a grey translucent base.
    Palette colours;
    const bool enabled = isEnabled();
    if (!enabled) {
        colours.band = QColor(128, 128, 128);
        colours.number = QColor(128, 128, 128, 50);
        colours.inputText = QColor(128, 128, 128);
    }
    // Without an output the body takes the default current-area colour.
    colours.base = colours.currentArea;
    if (output) {
        colours.base = output->currentColor;
        colours.currentArea = output->currentColor;
        colours.previewArea = output->previewColor;
    }
    if (enabled && option && (option->state & QStyle::State_Selected)) {
        colours.base = QColor(5, 106, 178);
        colours.band = QColor(0, 0, 0, 40);
        colours.number = QColor(255, 255, 255, 20);
        colours.inputText = QColor(255, 255, 255, 99);
        colours.currentArea = QColor(54, 135, 192);
        colours.previewArea = QColor(4, 106, 179);
    }
    if (!enabled)
        colours.base = QColor(128, 128, 128, 100);
    return colours;
}

void CItemMatrix::updateBandFont(const CDataMatrixOutput *output)
{
    // Made at the first paint: a cell that is never shown keeps nothing.
    if (!m_pPaint)
        m_pPaint = std::make_unique<PaintCache>();
    PaintCache &cache = *m_pPaint;
    if (output && output->textFormat) {
        // The format is compared whole; an equal one keeps the cached font and height, so the
        // metrics are measured only when the format changes.
        if (cache.formatKnown && *output->textFormat == cache.format)
            return;
        cache.format = *output->textFormat;
        cache.formatKnown = true;
        cache.bandFont = cache.format.font();
    } else {
        // Clearing the flag makes sure the next format an output brings is taken, even if it
        // equals the one cached before.
        cache.formatKnown = false;
        cache.bandFont = QFont(tr("song typeface"), 12, QFont::Normal);
    }
    // Four pixels of room over the font's line height: a font 19 high gives a band 23 high.
    cache.bandHeight = QFontMetrics(cache.bandFont).height() + 4;
}

void CItemMatrix::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    // Either global may be null; without an output only the frame, band and colours are drawn.
    const CDataMatrixOutput *output =
        g_pDataMatrixOutputMgr ? g_pDataMatrixOutputMgr->getOutput(this) : nullptr;
    const Palette colours = choosePalette(option, output);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Saved and restored around the drawing so the caller's painter state is the same after this
    // item.
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const QFont font = painter->font();
    // Must come before either layout, because both dereference the cache this creates.
    updateBandFont(output);
    if (g_pAppStatus && g_pAppStatus->planPreviewMode)
        paintPlanPreview(painter, colours, output);
    else
        paintNormal(painter, colours, output);
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->setFont(font);
}

void CItemMatrix::paintPortNumber(QPainter *painter, const Palette &colours, int port, int bandHeight)
{
    // Port 0 stands for no output and draws no number.
    if (port == 0)
        return;
    // One font object is shared by every cell, while each cell keeps its own laid-out number text.
    static CKeptFont numberFont(60);
    painter->setPen(citemmatrix::solidPen(colours.number));
    // The digits of the number font reach below the box: drawn whole, not cut at its edge.
    m_pPaint->number.draw(painter, numberBoxRect(port, bandHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                          QString::number(port), numberFont.of(tr("黑体")));
}

void CItemMatrix::paintNormal(QPainter *painter, const Palette &colours, const CDataMatrixOutput *output)
{
    PaintCache &cache = *m_pPaint;
    const int bandHeight = cache.bandHeight;
    const QRect band(0, citemmatrix::kCellHeight - bandHeight, citemmatrix::kCellWidth, bandHeight);

    // The body is framed and filled first, then the band is filled over its bottom strip without
    // an outline.
    painter->setPen(citemmatrix::solidPen(colours.border));
    painter->setBrush(QBrush(colours.base, Qt::SolidPattern));
    painter->drawRect(QRect(0, 0, citemmatrix::kCellWidth, citemmatrix::kCellHeight));
    painter->setPen(Qt::NoPen);
    painter->setBrush(colours.band);
    painter->drawRect(band);

    painter->setPen(citemmatrix::solidPen(colours.bandText));
    if (output)
        cache.title.draw(painter, band, Qt::AlignCenter, outputTitleText(output->name, output->cardType),
                         cache.bandFont);
    drawAudioIcon(painter, 0, 0, citemmatrix::kCellWidth - 1, citemmatrix::kCellHeight - 1, output);
    paintPortNumber(painter, colours, output ? output->outputPort : 0, bandHeight);

    painter->setPen(citemmatrix::solidPen(colours.inputText));
    // The input name is centred in the body above the band.
    if (output)
        cache.input.draw(painter, QRect(0, 0, citemmatrix::kCellWidth, citemmatrix::kCellHeight - bandHeight), Qt::AlignCenter,
                         inputNameText(output->inputPort), cache.bandFont);
}

void CItemMatrix::paintPlanPreview(QPainter *painter, const Palette &colours, const CDataMatrixOutput *output)
{
    PaintCache &cache = *m_pPaint;
    const int bandHeight = cache.bandHeight;
    // The body above the band is halved: with a band 23 high, half is 58, so the current area
    // covers rows 1 to 57 and the preview area starts at 58.
    const int half = (citemmatrix::kCellHeight - bandHeight) / 2;
    const QRect currentArea(1, 1, citemmatrix::kCellWidth - 1, half - 1);
    const QRect previewArea(1, half, citemmatrix::kCellWidth - 1, half + 1);
    const QRect band(1, citemmatrix::kCellHeight - bandHeight, citemmatrix::kCellWidth, bandHeight);

    painter->setPen(citemmatrix::solidPen(colours.border));
    painter->drawRect(QRect(0, 0, citemmatrix::kCellWidth, citemmatrix::kCellHeight));
    painter->setPen(Qt::NoPen);
    painter->setBrush(colours.currentArea);
    painter->drawRect(currentArea);
    painter->setBrush(colours.previewArea);
    painter->drawRect(previewArea);
    // The band is filled twice: first outlined in the border colour over the base, then with the
    // band colour, which when selected is translucent black over that base.
    painter->setPen(citemmatrix::solidPen(colours.border));
    painter->setBrush(colours.base);
    painter->drawRect(band);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colours.band);
    painter->drawRect(band);

    painter->setPen(citemmatrix::solidPen(colours.bandText));
    if (output)
        cache.title.draw(painter, band, Qt::AlignCenter, outputTitleText(output->name, output->cardType),
                         cache.bandFont);
    drawAudioIcon(painter, 0, 0, citemmatrix::kCellWidth - 1, citemmatrix::kCellHeight - 1, output);
    paintPortNumber(painter, colours, output ? output->outputPort : 0, bandHeight);

    painter->setPen(citemmatrix::solidPen(colours.inputText));
    // The current half names the output's input port and the preview half its preview input port.
    if (output) {
        cache.input.draw(painter, currentArea, Qt::AlignCenter, currentInputText(output->inputPort),
                         cache.bandFont);
        cache.preview.draw(painter, previewArea, Qt::AlignCenter, previewInputText(output->previewInputPort),
                           cache.bandFont);
    }
}

void drawAudioIcon(QPainter *painter, int left, int top, int right, int bottom,
                   const CDataMatrixOutput *output)
{
    Q_UNUSED(top);
    Q_UNUSED(bottom);
    // Only states 1 and 2 draw an icon; any other state, or no output, draws nothing.
    if (!output || (output->audioState != 1 && output->audioState != 2))
        return;
    // Every cell draws one of the same two icons in the same font.
    static CKeptFont iconFont(15);
    // icons[0] lays out the state 1 glyph and icons[1] the state 2 glyph, so each keeps one text
    // laid out.
    static CLaidOutText icons[2];
    const bool on = output->audioState == 1;
    painter->setPen(citemmatrix::solidPen(Qt::black));
    // For a full cell (left 0, right 244) the box runs from (208, 5) to (239, 36), 32 pixels
    // square near the top right corner.
    const QRect box(QPoint(right - left - 36, 5), QPoint(right - left - 5, 36));
    icons[on ? 0 : 1].draw(painter, box, Qt::AlignLeft, fontAwesomeIconText(on ? QChar(0xf028) : QChar(0xf026)),
                           iconFont.of(fontAwesomeFamily()));
}

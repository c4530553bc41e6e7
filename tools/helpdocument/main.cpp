// Writes the help document at build time: the operator's guide (Markdown,
// pictures beside it) laid out by Qt's text document, printed with Qt's PDF
// writer and stored in the form the program restores it from, every byte
// rotated left by one bit.
//
//     corvexa_helpdocument <guide.md> <stored copy>
//
// Runs without a display (offscreen platform). A picture the guide names but
// that cannot be read fails the run, so no guide goes out with a hole in it.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <cstdio>

namespace {

const int kBodyPointSize = 10;
// QTextDocument::print lays the guide out with margins of 2 cm inside the
// printer's page, so the page itself gets none of its own.
const qreal kPrintMarginCm = 2.0;
const qreal kDocumentDpi = 96.0;
// Screen pictures are shown a little smaller than on the screen.
const qreal kPictureScale = 0.8;
// Pictures side by side in a table leave this much room on each side.
const qreal kCellMargin = 8;

void fail(const QString &text)
{
    std::fprintf(stderr, "corvexa_helpdocument: %s\n", qPrintable(text));
}

unsigned char rotateLeft(unsigned char b)
{
    return static_cast<unsigned char>(((b << 1) & 0xFF) | (b >> 7));
}

// Every picture is shown at kPictureScale of its size but never wider than
// the text column (or, in a table, than its share of the column), keeps its
// proportions and is read from the guide's folder; false (with the picture
// named) when one cannot be read.
bool placePictures(QTextDocument &doc, const QDir &folder, qreal columnWidth)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString path = folder.filePath(format.name());
            QImageReader reader(path);
            const QSize size = reader.size();
            if (!reader.canRead() || size.isEmpty()) {
                fail(QStringLiteral("picture %1 cannot be read").arg(path));
                return false;
            }
            QTextCursor at(&doc);
            at.setPosition(fragment.position());
            const QTextTable *table = at.currentTable();
            // A cell's padding, border and spacing on either side.
            const qreal room = table ? columnWidth / table->columns() - 2 * kCellMargin : columnWidth;
            const qreal width = qMin<qreal>(size.width() * kPictureScale, room);
            format.setName(QUrl::fromLocalFile(path).toString());
            format.setWidth(width);
            format.setHeight(width * size.height() / size.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return true;
}

// Each chapter (a first-level heading) starts a page of its own.
void breakBeforeChapters(QTextDocument &doc)
{
    bool first = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        if (!first) {
            QTextCursor cursor(block);
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
        }
        first = false;
    }
}

// The bytes as the program keeps them beside itself.
QByteArray stored(QByteArray bytes)
{
    for (char &c : bytes)
        c = static_cast<char>(rotateLeft(static_cast<unsigned char>(c)));
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    // No display is needed, nor wanted, at build time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        fail(QStringLiteral("usage: corvexa_helpdocument <guide.md> <stored copy>"));
        return 2;
    }
    const QString guidePath = args.at(1);
    const QString storedPath = args.at(2);

    QFile guide(guidePath);
    if (!guide.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("%1: %2").arg(guidePath, guide.errorString()));
        return 1;
    }

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setTitle(QStringLiteral("Corvexa Help Document"));
    writer.setCreator(QStringLiteral("Corvexa"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));

    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"), kBodyPointSize);
    font.setStyleHint(QFont::SansSerif);
    doc.setDefaultFont(font);
    doc.setMarkdown(QString::fromUtf8(guide.readAll()));
    // The text column in the document's own units (96 per inch), so a
    // picture never spills over the page.
    const qreal pageWidth = writer.pageLayout().paintRect(QPageLayout::Inch).width() * kDocumentDpi;
    const qreal columnWidth = pageWidth - 2 * kPrintMarginCm / 2.54 * kDocumentDpi - 1;
    if (!placePictures(doc, QFileInfo(guidePath).absoluteDir(), columnWidth))
        return 1;
    breakBeforeChapters(doc);
    doc.print(&writer);
    pdf.close();

    QSaveFile out(storedPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(stored(pdf.data())) != pdf.data().size()
        || !out.commit()) {
        fail(QStringLiteral("%1: %2").arg(storedPath, out.errorString()));
        return 1;
    }
    return 0;
}

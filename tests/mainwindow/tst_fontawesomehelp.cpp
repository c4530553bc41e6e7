// The icon font: loaded from the compiled resources, its family known to
// painters, and an icon text that the font draws.

#include "fontawesome/fontawesomehelp.h"

#include <QFont>
#include <QFontMetrics>
#include <QtTest>

class TestFontAwesomeHelp : public QObject
{
    Q_OBJECT

private slots:
    void familyKnownAfterInit();
};

void TestFontAwesomeHelp::familyKnownAfterInit()
{
    Q_INIT_RESOURCE(fontawesome);
    QVERIFY(fontAwesomeFamily().isEmpty());
    initFontAwesome();
    QVERIFY(!fontAwesomeFamily().isEmpty());
    // The font really draws the icons: the video-camera glyph exists in it.
    QFont font(fontAwesomeFamily());
    font.setPixelSize(16);
    const QString camera = fontAwesomeIconText(QChar(0xf03d));
    QCOMPARE(camera.size(), 1);
    QVERIFY(QFontMetrics(font).inFont(camera.at(0)));
}

QTEST_MAIN(TestFontAwesomeHelp)
#include "tst_fontawesomehelp.moc"

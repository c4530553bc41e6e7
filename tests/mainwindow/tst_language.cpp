// The language switch: each choice installs its catalogue at once, the ribbon
// follows it, and the choice is remembered in Config.ini (0 Chinese, 1
// English) for the next start, which shows the same language.

#include "helper_mainwindow.h"

#include "app/configkeys.h"
#include "app/programstart.h"
#include "mainwindow/widget.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void switchRemembered_data();
    void switchRemembered();
};

void TestLanguage::switchRemembered_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("tab0");
    QTest::newRow("English to Chinese") << 1 << 0 << QString::fromUtf8("连接设备");
    QTest::newRow("Chinese to English") << 0 << 1 << QStringLiteral("Connect");
}

void TestLanguage::switchRemembered()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, tab0);
    MainWindowFixture f;
    Widget &w = f.widget();
    auto *combo = w.findChild<QComboBox *>(QStringLiteral("languageComboBox"));
    w.setLanguageIndex(from);
    QCOMPARE(combo->currentIndex(), from);

    combo->setCurrentIndex(to);

    QCOMPARE(f.folder().readConfig(ConfigKey::LangCurrent).toInt(), to);
    QTRY_COMPARE(w.getTabWidget()->tabText(0), tab0);

    // The next start installs the same catalogue.
    QTranslator next;
    QCOMPARE(installLanguage(next), to);
    QCoreApplication::removeTranslator(&next);
    w.setLanguageIndex(1);   // leave the English catalogue installed
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"

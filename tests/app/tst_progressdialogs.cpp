// The three progress dialogs: their forms and what their signals do to the bars.

#include "app/cdlgopenpjtprogress.h"
#include "app/cdlgprogress.h"
#include "app/cdlgsavepjtprogress.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

QProgressBar *bar(QWidget *dialog, const char *name)
{
    // Finds the bar by its object name in the form and returns null if there is no such child.
    return dialog->findChild<QProgressBar *>(QLatin1String(name));
}

// Emits one of the four signals of a project dialog.
template <typename Dialog>
void emitOn(Dialog *dialog, const QString &which, int n)
{
    // Maps a row's text to a signal. Any text other than the first three emits
    // si_TotalProgressValue, which is how "total value" is reached.
    if (which == QLatin1String("one range"))
        emit dialog->si_OneProgressRange(n);
    else if (which == QLatin1String("one value"))
        emit dialog->si_OneProgressValue(n);
    else if (which == QLatin1String("total range"))
        emit dialog->si_TotalProgressRange(n);
    else
        emit dialog->si_TotalProgressValue(n);
}

std::unique_ptr<QDialog> makeProjectDialog(const QString &kind)
{
    if (kind == QLatin1String("save"))
        return std::make_unique<CDlgSavePjtProgress>();
    // Any kind other than "save" builds the open dialog.
    return std::make_unique<CDlgOpenPjtProgress>();
}

// The four signals are declared on each dialog class, not on QDialog. So the pointer is cast back
// to its real type before the emitOn template can name them.
void emitOnProjectDialog(QDialog *dialog, const QString &which, int n)
{
    if (auto *save = qobject_cast<CDlgSavePjtProgress *>(dialog))
        emitOn(save, which, n);
    else
        emitOn(qobject_cast<CDlgOpenPjtProgress *>(dialog), which, n);
}

// Counts the paint events of one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget)
    {
        widget->installEventFilter(this);
    }
    int paints = 0;

protected:
    // Counts paint events and then passes every event on unchanged, so painting still happens.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestProgressDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void projectDialogForm_data();
    void projectDialogForm();
    void projectDialogSignalsDriveBars_data();
    void projectDialogSignalsDriveBars();
    void projectDialogLongRunIsNotPaintedPerValue_data();
    void projectDialogLongRunIsNotPaintedPerValue();
    void planDialogForm();
    void planDialogReachesFullBar();
    void planDialogValueLetsEventsRun();
};

void TestProgressDialogs::initTestCase()
{
    // Registers the compiled-in resources before any dialog is built from its form.
    Q_INIT_RESOURCE(corvexa);
}

void TestProgressDialogs::projectDialogForm_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("save") << "save" << QSize(602, 147);
    QTest::newRow("open") << "open" << QSize(597, 160);
}

void TestProgressDialogs::projectDialogForm()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    // Held as a QDialog, so the unique_ptr deletes the dialog through QDialog's virtual
    // destructor.
    const auto dialog = makeProjectDialog(kind);
    QCOMPARE(dialog->size(), size);
    // Titled by its caption, so window lists name it.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Save"));
    // This checks only that the frameless bit is set; the plan dialog test below compares the
    // whole set of flags.
    QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog->testAttribute(Qt::WA_TranslucentBackground));
    // Both dialogs are titled "Save", the open dialog too.
    auto *title = dialog->findChild<QLabel *>(QStringLiteral("lblTitle_2"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Save"));
    // Until the first report each bar shows its form value: 24 of 100.
    for (const char *name : {"m_OneProgress", "m_TotalProgress"}) {
        QProgressBar *b = bar(dialog.get(), name);
        QVERIFY(b);
        QCOMPARE(b->minimum(), 0);
        QCOMPARE(b->maximum(), 100);
        QCOMPARE(b->value(), 24);
    }
}

void TestProgressDialogs::projectDialogSignalsDriveBars_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("rangeSignal");
    QTest::addColumn<QString>("valueSignal");
    QTest::addColumn<QString>("driven");
    QTest::addColumn<QString>("untouched");
    // This produces four rows: two dialog kinds times the two bars.
    for (const char *kind : {"save", "open"}) {
        QTest::addRow("%s: one-item bar", kind) << kind << "one range" << "one value"
                                                << "m_OneProgress" << "m_TotalProgress";
        QTest::addRow("%s: total bar", kind) << kind << "total range" << "total value"
                                             << "m_TotalProgress" << "m_OneProgress";
    }
}

void TestProgressDialogs::projectDialogSignalsDriveBars()
{
    QFETCH(QString, kind);
    QFETCH(QString, rangeSignal);
    QFETCH(QString, valueSignal);
    QFETCH(QString, driven);
    QFETCH(QString, untouched);
    const auto dialog = makeProjectDialog(kind);
    QProgressBar *target = bar(dialog.get(), qPrintable(driven));
    QProgressBar *other = bar(dialog.get(), qPrintable(untouched));

    // A range signal sets the driven bar to 0..n; with n = 6 that gives 0..6.
    emitOnProjectDialog(dialog.get(), rangeSignal, 6);
    QCOMPARE(target->minimum(), 0);
    QCOMPARE(target->maximum(), 6);
    emitOnProjectDialog(dialog.get(), valueSignal, 4);
    QCOMPARE(target->value(), 4);
    emitOnProjectDialog(dialog.get(), valueSignal, 6);
    QCOMPARE(target->value(), 6);

    // The other bar keeps its form values: a maximum of 100 and a value of 24.
    QCOMPARE(other->maximum(), 100);
    QCOMPARE(other->value(), 24);
}

void TestProgressDialogs::projectDialogLongRunIsNotPaintedPerValue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("rangeSignal");
    QTest::addColumn<QString>("valueSignal");
    QTest::addColumn<QString>("driven");
    for (const char *kind : {"save", "open"}) {
        QTest::addRow("%s: one-item bar", kind) << kind << "one range" << "one value" << "m_OneProgress";
        QTest::addRow("%s: total bar", kind) << kind << "total range" << "total value" << "m_TotalProgress";
    }
}

void TestProgressDialogs::projectDialogLongRunIsNotPaintedPerValue()
{
    // A loop over a thousand rows reports each one without giving the event
    // loop a turn: every value is taken, the bar is not painted once per
    // percent, and what it skipped is painted when the events run.
    QFETCH(QString, kind);
    QFETCH(QString, rangeSignal);
    QFETCH(QString, valueSignal);
    QFETCH(QString, driven);
    const auto dialog = makeProjectDialog(kind);
    QProgressBar *target = bar(dialog.get(), qPrintable(driven));
    // The dialog must be shown and exposed, because a hidden widget receives no paint events and
    // the count would prove nothing.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const int rows = 1000;
    // The range is set and its repaint is flushed before the counter is installed, so that repaint
    // is not counted.
    emitOnProjectDialog(dialog.get(), rangeSignal, rows);
    QCoreApplication::processEvents();
    PaintCounter counter(target);
    // Values 1 to 999 are sent with no return to the event loop, and each one is read back at
    // once.
    for (int value = 1; value < rows; ++value) {
        emitOnProjectDialog(dialog.get(), valueSignal, value);
        QCOMPARE(target->value(), value);
    }
    // rows / 20 is 50, so at most 49 paints are allowed across 999 values, whereas one paint per
    // percent would be about 100.
    QVERIFY2(counter.paints < rows / 20, qPrintable(QString::number(counter.paints)));
    // A value is painted at once or with the next turn of the event loop.
    const int painted = counter.paints;
    emitOnProjectDialog(dialog.get(), valueSignal, rows / 2);
    // QTRY_VERIFY turns the event loop until a paint arrives or its timeout passes.
    QTRY_VERIFY(counter.paints > painted);
    emitOnProjectDialog(dialog.get(), valueSignal, rows);
    QCOMPARE(target->value(), rows);
}

void TestProgressDialogs::planDialogForm()
{
    CDlgProgress dialog;
    QCOMPARE(dialog.size(), QSize(509, 117));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Save"));
    // The flags must be exactly a frameless tool window, with no other bits set.
    QCOMPARE(dialog.windowFlags(), Qt::WindowFlags(Qt::FramelessWindowHint | Qt::Tool));
    auto *title = dialog.findChild<QLabel *>(QStringLiteral("m_pLabTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Save"));
    QCOMPARE(bar(&dialog, "m_pProgress")->value(), 0);
}

void TestProgressDialogs::planDialogReachesFullBar()
{
    CDlgProgress dialog;
    QProgressBar *progress = bar(&dialog, "m_pProgress");
    const int n = 8;
    // This signal sets the bar's range to 0..n, as the next two checks confirm.
    emit dialog.si_SetTotalProgressValue(n);
    QCOMPARE(progress->minimum(), 0);
    QCOMPARE(progress->maximum(), n);

    QElapsedTimer clock;
    clock.start();
    for (int value = 1; value <= n; ++value) {
        emit dialog.si_SetProgressValue(value);
        QCOMPARE(progress->value(), value);
    }
    QCOMPARE(progress->value(), progress->maximum());
    // With 8 values at 5 ms each, at least 40 ms must pass.
    QVERIFY2(clock.elapsed() >= 5 * n, "each value costs a 5 ms pause");
}

void TestProgressDialogs::planDialogValueLetsEventsRun()
{
    // The pause repaints the dialog between the writer's steps: queued work
    // runs before the value is set.
    CDlgProgress dialog;
    QProgressBar *progress = bar(&dialog, "m_pProgress");
    emit dialog.si_SetTotalProgressValue(3);
    int valueSeenByEvent = -1;
    // The zero-delay timer runs only when events are processed. Seeing 0 shows that the queued
    // work ran during the value signal, before the new value was set.
    QTimer::singleShot(0, &dialog, [&] { valueSeenByEvent = progress->value(); });
    emit dialog.si_SetProgressValue(2);
    QCOMPARE(valueSeenByEvent, 0);
    // After the pause the bar holds the new value.
    QCOMPARE(progress->value(), 2);
}

QTEST_MAIN(TestProgressDialogs)
#include "tst_progressdialogs.moc"

#pragma once
// The plan poll dialog: which stored plans of one kind take part in polling
// (matrix plans, or the current wall's splice plans), their descriptions and
// cycle times, and the poll run itself. A poll recalls the ticked plans one
// after another in table order, on a timer (each plan's own cycle time) or
// step by step from the keyboard (slide mode). The dialog lives as long as
// the main window; closing only hides it, and a running poll goes on.

#include "app/cframelessdialog.h"

#include <QList>
#include <QModelIndex>
#include <QString>

class CPlanJoint;
class CPlanMatrix;
class QCheckBox;
class QSpinBox;
class QTableWidgetItem;
class QTimer;
class QTreeWidgetItem;

namespace Ui {
class CDlgPoll;
}

class CDlgPoll : public CFramelessDialog
{
    Q_OBJECT
public:
    enum Mode { MatrixPlans = 1, JointPlans = 2 };
    // The table's columns.
    enum Column { StatusColumn = 0, NameColumn = 1, DescriptionColumn = 2, CycleColumn = 3 };
    // The first timed step comes this long after the start.
    static constexpr int kFirstStepMs = 2000;

    explicit CDlgPoll(QWidget *parent = nullptr);
    ~CDlgPoll() override;

    // The title: "Poll plan - " followed by the kind of plan.
    void setPollTitle(const QString &kind);
    void setPollMode(int mode) { m_nPollMode = mode; }
    int pollMode() const { return m_nPollMode; }
    // Set while a poll runs; the main window, the matrix view and the matrix
    // plan tree ask it before they pass keys on or change matrix plans.
    bool isPolling() const { return m_bRunning; }
    // The same under the names the main window uses.
    bool isRunning() const { return m_bRunning; }
    int mode() const { return m_nPollMode; }
    void setMode(int mode) { m_nPollMode = mode; }

    // Puts the dialog in or out of the run state (flag, button text, locked
    // controls) without a recall and without a timer, as a poll the program
    // already runs; for the main window's and the views' owners.
    void setRunning(bool running);
    void startPoll() { setRunning(true); }

    // Fill the table for one kind (rows are added, none removed).
    void initMatrixPlanTable();
    void initJointPlanTable();
    // Empties the table and fills it for the poll mode; fillPlanTable fills
    // without emptying.
    void reloadPlanTable();
    void fillPlanTable();

    // Start and stop of a poll of each kind.
    void beginMatrixPlanPoll();
    void beginJointPlanPoll();
    void stopMatrixPlanPoll();
    void stopJointPlanPoll();
    // Positions, click state and the selected-row list back to their start.
    void resetPollState();

    // The close step's store of the matrix rows: selection and cycle time of
    // every row, into the project file and the plan records (mode 1 only).
    void saveMatrixPlanSelection();

    // The record of the first matrix plan tree item named name, or null.
    static CPlanMatrix *findMatrixPlan(const QString &name);
    static QTreeWidgetItem *findMatrixPlanItem(const QString &name);
    // The current wall's splice plan of that name, or null.
    static CPlanJoint *findJointPlan(const QString &name);

    // The table rows taking part in the running (or last) poll.
    QList<int> selectedRows() const { return m_listSelectedRows; }

signals:
    // Rows for matrix plans saved as new or pasted, deleted, or renamed.
    void si_AddTabWidgetRow(QString strPlanName);
    void si_DelTabWidgetRow(QString strPlanName);
    void si_UpdateTabWidgetRowName(QString strPlanOldName, QString strPlanNewName);
    // One slide step of a running poll: 1 and 3 forward, 2 back.
    void si_sliderRegularRoundTour(int nMsgType);

public slots:
    void sl_AddTabWidgetRow(QString strPlanName);
    void sl_DelTabWidgetRow(QString strPlanName);
    void sl_UpdateTabWidgetRowName(QString strPlanOldName, QString strPlanNewName);
    void sl_RegularRoundTour();
    void sl_sliderRegularRoundTour(int nMsgType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void on_checkBox_clicked(bool checked);
    void on_tblPoll_clicked(const QModelIndex &index);
    void on_tblPoll_doubleClicked(const QModelIndex &index);
    void on_tblPoll_cellChanged(int row, int column);
    void on_m_pChkBxSlide_toggled(bool checked);
    void on_m_pChkBxSendCode_toggled(bool checked);
    void on_btnClose_clicked();
    void on_btnCloseDialog_clicked();
    void on_m_pBtnBeginOrStop_clicked();

private:
    // Row parts; null when the row has none (a row without plan record).
    QCheckBox *statusBox(int row) const;
    QSpinBox *cycleBox(int row) const;
    QString rowName(int row) const;
    int findRow(const QString &name) const;
    // Table row and plan name of a position in the selected-row list.
    int rowAt(int position) const;
    QString nameAt(int position) const;

    void addPlanRow(int row, const QString &name, bool selected, const QString &describe,
                    int cycle, int cycleMinimum, int cycleMaximum);
    void setHeaderLabels();
    // Locks (run) or unlocks (idle) the rows and the option controls.
    void setRowsLocked(bool locked);
    void setOptionsEnabled(bool enabled);
    void beginPoll();
    void stopPoll();
    // Recalls name (mode 1: with the plan shown before, prevName).
    void recallPlan(const QString &prevName, const QString &name);
    // The normal look of a matrix plan's tree item; of the current wall's
    // splice plan item.
    void restoreMatrixPlanLook(const QString &name);
    void restoreJointPlanLook(const QString &name);
    void clickWhileIdle(int row, int column);
    void clickWhileRunning(int row);
    void doubleClickWhileRunning(int row);
    // Waits with events on a monotonic clock.
    static void waitWithEvents(int ms);
    void tell(const QString &title, const QString &text);

    bool m_bRunning = false;
    bool m_bEditArmed = false;
    QTimer *m_pPollTimer = nullptr;
    int m_nCurrentPos = 0;
    int m_nLastSteppedPos = 0;
    int m_nLastClickedPos = 0;
    QList<int> m_listSelectedRows;
    bool m_bSwallowClick = false;
    int m_nPollMode = MatrixPlans;
    // Counts starts, so a step that waited through a stop and a new start
    // does not restart the new run's timer.
    quint64 m_nRunSerial = 0;
    // The plan recalled last; a stop gives it its normal look back.
    QString m_strLastRecalled;
    Ui::CDlgPoll *ui = nullptr;
};

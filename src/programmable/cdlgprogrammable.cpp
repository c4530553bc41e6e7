/*
 * Runs the programmable-button dialog: up to ten tabs, each showing one of the form's fixed scroll
 * pages. The pages are filled with command buttons from the project rows read through
 * CProgrammableStore, next to a table of the current tab's rows and an entry group that adds,
 * updates or deletes one. Every change is written to the project first, and the widgets follow
 * only when the store reports success, mostly by rebuilding every tab and button and finding the
 * current tab again. Pressing a command button looks up its code by name in the current tab,
 * encodes it and sends it using m_sendSettings, which the advanced-setting dialog edits. Notices
 * stand two seconds while events keep running, and a QPointer tells whether the dialog still
 * exists after such a wait.
 */
#include "programmable/cdlgprogrammable.h"

#include "ui_cdlgprogrammable.h"

#include "app/cdlginputormessage.h"
#include "app/eventwait.h"
#include "app/globals.h"
#include "programmable/cdlgprogrammableadvancedsetting.h"
#include "programmable/cprogrammablestore.h"
#include "programmable/keybutton.h"

#include <QDate>
#include <QHeaderView>
#include <QPointer>
#include <QScrollArea>

namespace {
namespace cdlgprogrammable {

// Command buttons: four a line, 107 x 30, 117 pixels apart across and 40 down.
constexpr int kButtonsPerLine = 4;
constexpr int kButtonWidth = 107;
constexpr int kButtonHeight = 30;
constexpr int kColumnPitch = 117;
constexpr int kLinePitch = 40;
constexpr int kPageMargin = 10;

// Makes a new store on g_strProjectFile at each call, so every operation uses the project file
// named at that moment.
CProgrammableStore store()
{
    return CProgrammableStore(g_strProjectFile);
}

// Gives an empty string for a cell that has no item.
QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace cdlgprogrammable
} // namespace

CDlgProgrammable::CDlgProgrammable(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgProgrammable)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::SplashScreen);
    applyDialogLook(ui->widgetBackground, ui->frame, ui->btnCloseDialog);
    applyButtonLook({ui->btnSave, ui->btnSetNull, ui->btnUpdate, ui->btnCancel, ui->btnDeleteRow,
                     ui->btnAddTab, ui->btnAdvancedSetting});

    // The ten pages stay; the tabs that show them come from the project.
    for (int i = 0; i < kMaxTabs; ++i) {
        // The pages are found by the form's object names scrollTab0 to scrollTab9 and widTab0 to
        // widTab9. A tab shows a scroll page, and its command buttons are children of the matching
        // widget page.
        m_scrollPages[size_t(i)] = findChild<QScrollArea *>(QStringLiteral("scrollTab%1").arg(i));
        m_pages[size_t(i)] = findChild<QWidget *>(QStringLiteral("widTab%1").arg(i));
    }
    // The form's own tabs are removed; rebuildTabs adds the project's.
    while (ui->tabWidget->count() > 0)
        ui->tabWidget->removeTab(0);
    ui->tblButtonMessage->verticalHeader()->hide();
    ui->tblButtonMessage->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    ui->lblCreateDateText->setText(today());
    rebuildTabs();
    loadButtonTable(0);
    refreshTabChoices();
    // Created once as a child of this dialog; each Advanced press loads it with the current
    // settings.
    m_pAdvancedSetting = new CDlgProgrammableAdvancedSetting(this);
    // Saving needs a tab to put the button in, so the entry group starts disabled without tabs.
    ui->grpSave->setEnabled(ui->tabWidget->count() > 0);
}

CDlgProgrammable::~CDlgProgrammable()
{
    delete ui;
}

QString CDlgProgrammable::today() const
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

void CDlgProgrammable::setCurrentUser(int userId, const QString &userName, const QString &userType)
{
    // The id is what insertTab and insertButton record as the author. The name fills the author
    // label for a new entry.
    m_nUserId = userId;
    m_strUserName = userName;
    m_strUserType = userType;
    ui->lblUserText->setText(userName);
}

void CDlgProgrammable::button_pressed()
{
    stopDrag();
}

// ---- Tabs, pages and table ------------------------------------------------------

void CDlgProgrammable::clearPageButtons(QWidget *page)
{
    // A rebuild may run inside the handling of a button's own press: the
    // buttons go only once control is back in the event loop.
    const QList<QPushButton *> buttons = page->findChildren<QPushButton *>();
    // Each button is hidden and cut off from this dialog at once, so none shows or calls back
    // before its deferred deletion.
    for (QPushButton *button : buttons) {
        button->hide();
        button->disconnect(this);
        button->deleteLater();
    }
}

void CDlgProgrammable::rebuildTabs()
{
    QList<ProgrammableButtonRow> rows;
    // On a failed read the present tabs and buttons stay untouched. Otherwise every tab is removed
    // and every page emptied before the rows are laid out again.
    if (!cdlgprogrammable::store().readButtons(rows)) {
        qWarning("programmable buttons: the project could not be read");
        return;
    }
    while (ui->tabWidget->count() > 0)
        ui->tabWidget->removeTab(0);
    for (QWidget *page : m_pages)
        clearPageButtons(page);

    QString currentTab;
    int tabs = 0;
    int position = 0;
    // Rows are taken in the store's order, and a new tab starts whenever the tab name changes, so
    // the rows of one tab must come together. Each new tab takes the next scroll page in order.
    for (const ProgrammableButtonRow &row : qAsConst(rows)) {
        if (row.tab != currentTab) {
            currentTab = row.tab;
            if (tabs < kMaxTabs)
                ui->tabWidget->addTab(m_scrollPages[size_t(tabs)], currentTab);
            ++tabs;
            position = 0;
        }
        // A tab row opens its tab and makes no button; rows of the
        // eleventh and later tabs, and of no tab, make nothing.
        if (row.isTabRow || tabs == 0 || tabs > kMaxTabs)
            continue;
        QWidget *page = m_pages[size_t(tabs - 1)];
        auto *button = new keyButton(page);
        page->setFixedHeight(cdlgprogrammable::kLinePitch * (position / cdlgprogrammable::kButtonsPerLine + 1));
        button->setText(row.buttonName);
        button->setGeometry(cdlgprogrammable::kPageMargin + cdlgprogrammable::kColumnPitch * (position % cdlgprogrammable::kButtonsPerLine),
                            cdlgprogrammable::kPageMargin + cdlgprogrammable::kLinePitch * (position / cdlgprogrammable::kButtonsPerLine), cdlgprogrammable::kButtonWidth,
                            cdlgprogrammable::kButtonHeight);
        button->show();
        // keyClicked carries the button's text to AddBtn_clicked, which looks up the code by that
        // name.
        button->connectClicked();
        connect(button, &keyButton::keyClicked, this, &CDlgProgrammable::AddBtn_clicked);
        connect(button, &QPushButton::pressed, this, &CDlgProgrammable::button_pressed);
        ++position;
    }
}

void CDlgProgrammable::refreshTabChoices()
{
    // Lists tab names in tab order, so a combo index matches the tab index; on_btnSetNull_clicked
    // relies on that.
    ui->cmbFromTab->clear();
    for (int i = 0; i < kMaxTabs && i < ui->tabWidget->count(); ++i)
        ui->cmbFromTab->addItem(ui->tabWidget->tabText(i));
}

void CDlgProgrammable::loadButtonTable(int tabPosition)
{
    // A position outside the tabs, such as the -1 of a click beside the tab bar, queries with an
    // empty tab name.
    const QString tab = tabPosition >= 0 && tabPosition < ui->tabWidget->count()
                            ? ui->tabWidget->tabText(tabPosition)
                            : QString();
    QList<ProgrammableTableRow> rows;
    cdlgprogrammable::store().readTable(tab, rows);
    QTableWidget *table = ui->tblButtonMessage;
    // Emptied first, then filled with whatever rows came back; the read's result is not checked.
    // Column order is name, code, tab, author and date, and the other handlers read columns by
    // these numbers.
    table->setRowCount(0);
    for (const ProgrammableTableRow &row : qAsConst(rows)) {
        const int r = table->rowCount();
        table->insertRow(r);
        const QString cells[] = {row.buttonName, row.code, row.tab, row.author, row.date};
        for (int c = 0; c < 5; ++c)
            table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

void CDlgProgrammable::showTabNamed(const QString &text)
{
    for (int i = 0; i < kMaxTabs && i < ui->tabWidget->count(); ++i) {
        if (ui->tabWidget->tabText(i) == text) {
            ui->tabWidget->setCurrentIndex(i);
            loadButtonTable(i);
            return;
        }
    }
}

// ---- Notices ------------------------------------------------------------------------

bool CDlgProgrammable::showNotice(QLabel *label, const QString &text)
{
    label->setText(text);
    return clearNoticesLater();
}

bool CDlgProgrammable::clearNoticesLater()
{
    // The wait keeps events running, so the dialog can be closed and destroyed during it. alive is
    // then null, and no widget is touched.
    QPointer<CDlgProgrammable> alive(this);
    waitKeepingEvents(kNoticeMs);
    if (!alive)
        return false;
    ui->lblNotice->clear();
    ui->lblTabNotice->clear();
    return true;
}

// ---- Tab operations --------------------------------------------------------------------

void CDlgProgrammable::on_btnAddTab_clicked()
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Input, tr("添加标签"), tr("请输入要添加的标签名："),
                           QString(), nullptr);
    box.exec();
    if (!box.okPressed)
        return;
    const QString name = box.enteredText;
    if (name.isEmpty()) {
        showNotice(ui->lblTabNotice, tr("请输入要添加标签的名字！"));
        return;
    }
    // Checks run in order: empty name, duplicate name, tab limit, then the project write. Each
    // failure shows its notice and changes nothing.
    const int count = ui->tabWidget->count();
    for (int k = 0; k < count; ++k) {
        if (ui->tabWidget->tabText(k) == name) {
            showNotice(ui->lblTabNotice, tr("添加的标签名已存在，请重新命名！"));
            return;
        }
    }
    if (count >= kMaxTabs) {
        showNotice(ui->lblTabNotice, tr("标签数已达到最大，请删除其中一个后再添加！"));
        return;
    }
    if (!cdlgprogrammable::store().insertTab(m_nUserId, name)) {
        showNotice(ui->lblTabNotice, tr("添加标签失败，工程未能写入！"));
        return;
    }
    // The new tab shows the next unused scroll page, at index count, where rebuildTabs would also
    // place it.
    ui->tabWidget->addTab(m_scrollPages[size_t(count)], name);
    refreshTabChoices();
    ui->grpSave->setEnabled(true);
    showNotice(ui->lblTabNotice, tr("添加标签成功！"));
}

void CDlgProgrammable::on_tabWidget_tabBarDoubleClicked(int index)
{
    // A double click beside the tabs names no tab: nothing to rename.
    if (index < 0 || index >= ui->tabWidget->count())
        return;
    const QString present = ui->tabWidget->tabText(index);
    CDlgInputOrMessage box(CDlgInputOrMessage::Input, tr("更改标签名"), tr("请输入新的的标签名："),
                           present, nullptr);
    box.exec();
    if (!box.okPressed)
        return;
    const QString name = box.enteredText;
    if (name.isEmpty()) {
        showNotice(ui->lblTabNotice, tr("请输入新的标签名！"));
        return;
    }
    // The renamed tab itself is skipped, so keeping the present name passes.
    for (int k = 0; k < ui->tabWidget->count(); ++k) {
        if (k != index && ui->tabWidget->tabText(k) == name) {
            showNotice(ui->lblTabNotice, tr("要更改的标签名已存在，请重新命名！"));
            return;
        }
    }
    if (!cdlgprogrammable::store().renameTab(present, name)) {
        showNotice(ui->lblTabNotice, tr("标签名更改失败，工程未能写入！"));
        return;
    }
    ui->tabWidget->setTabText(index, name);
    // Set directly rather than through showNotice, so the combo is refreshed before the two-second
    // wait.
    ui->lblTabNotice->setText(tr("标签名更改成功！"));
    refreshTabChoices();
    clearNoticesLater();
}

void CDlgProgrammable::on_tabWidget_tabCloseRequested(int index)
{
    if (index < 0 || index >= ui->tabWidget->count())
        return;
    const QString tab = ui->tabWidget->tabText(index);
    const QString text = tr("您确定要删除该标签 '%1' 吗？").arg(tab) + QStringLiteral("\n\n")
                         + tr("若删除则该标签下的信息也将被删除！");
    CDlgInputOrMessage box(CDlgInputOrMessage::Question, tr("删除标签"), text, QString(), this);
    box.exec();
    if (!box.okPressed)
        return;
    if (!cdlgprogrammable::store().deleteTab(tab)) {
        showNotice(ui->lblTabNotice, tr("删除标签失败，工程未能写入！"));
        return;
    }
    ui->tabWidget->removeTab(index);
    ui->lblTabNotice->setText(tr("删除标签成功！"));
    if (ui->tabWidget->count() == 0)
        ui->grpSave->setEnabled(false);
    // Rebuilding after removing the tab lays the remaining tabs out again on the pages in order.
    rebuildTabs();
    refreshTabChoices();
    clearNoticesLater();
}

void CDlgProgrammable::on_tabWidget_tabBarClicked(int index)
{
    // No table row is selected after the reload, so delete and update stay off until one is
    // clicked.
    ui->btnDeleteRow->setEnabled(false);
    ui->btnUpdate->setEnabled(false);
    loadButtonTable(index);
    ui->cmbFromTab->setCurrentText(ui->tabWidget->tabText(index));
}

// ---- Entry group -------------------------------------------------------------------------

void CDlgProgrammable::on_tblButtonMessage_clicked(const QModelIndex &index)
{
    ui->btnDeleteRow->setEnabled(true);
    ui->btnUpdate->setEnabled(true);
    const int row = index.row();
    // Copies the clicked row into the entry group: name and code into the edits, and the stored
    // author and date into the labels. The tab combo is left as it was.
    ui->edtButtonName->setText(cdlgprogrammable::cellText(ui->tblButtonMessage, row, 0));
    ui->edtCodeSending->setText(cdlgprogrammable::cellText(ui->tblButtonMessage, row, 1));
    ui->lblUserText->setText(cdlgprogrammable::cellText(ui->tblButtonMessage, row, 3));
    ui->lblCreateDateText->setText(cdlgprogrammable::cellText(ui->tblButtonMessage, row, 4));
}

void CDlgProgrammable::on_btnSetNull_clicked()
{
    ui->btnSave->setEnabled(true);
    ui->btnUpdate->setEnabled(false);
    ui->edtButtonName->clear();
    ui->edtCodeSending->clear();
    // A new entry gets the current user as author and today's date. The combo is set by index,
    // which matches the shown tab's.
    ui->lblUserText->setText(m_strUserName);
    ui->lblCreateDateText->setText(today());
    ui->cmbFromTab->setCurrentIndex(ui->tabWidget->currentIndex());
}

int CDlgProgrammable::checkAgainstSelection(int found, int column, const QString &value, int tabColumn,
                                            const QString &tab) const
{
    // Any positive count is handled alike; the selected row decides between 2 and 0.
    if (found < 0)
        return -1;
    if (found == 0)
        return 1;
    const QTableWidget *table = ui->tblButtonMessage;
    // Without a selected row, row 0 is compared. Example: a name counted once in tab "Hall", with
    // the compared row reading that name and "Hall", gives 2; the same count with another row
    // compared gives 0.
    const int r = table->currentRow() >= 0 ? table->currentRow() : 0;
    const QTableWidgetItem *cell = table->item(r, column);
    if (!cell || cell->text() != value)
        return 0;
    if (tabColumn >= 0) {
        const QTableWidgetItem *tabCell = table->item(r, tabColumn);
        if (!tabCell || tabCell->text() != tab)
            return 0;
    }
    return 2;
}

int CDlgProgrammable::checkButtonName() const
{
    const QString name = ui->edtButtonName->text();
    const QString tab = ui->cmbFromTab->currentText();
    // The name is counted only in the tab chosen in the combo and matched against columns 0 and 2.
    return checkAgainstSelection(cdlgprogrammable::store().countNameInTab(name, tab), 0, name, 2, tab);
}

int CDlgProgrammable::checkButtonCode() const
{
    const QString code = ui->edtCodeSending->text();
    // The code is counted across the whole project, and only column 1 is compared.
    return checkAgainstSelection(cdlgprogrammable::store().countCode(code), 1, code, -1, QString());
}

void CDlgProgrammable::on_btnSave_clicked()
{
    const QString name = ui->edtButtonName->text();
    const QString code = ui->edtCodeSending->text();
    if (name.isEmpty() || code.isEmpty()) {
        showNotice(ui->lblNotice, tr("请将信息填写完整！"));
        return;
    }
    const int nameCheck = checkButtonName();
    // The code is checked only when the name is free; otherwise 1 stands in, so the name's result
    // decides the message.
    const int codeCheck = nameCheck == 1 ? checkButtonCode() : 1;
    if (nameCheck < 0 || codeCheck < 0) {
        showNotice(ui->lblNotice, tr("工程读取失败，按钮未新增！"));
        return;
    }
    // Saving adds a button, so even a 2, a match with the selected row, is refused.
    if (nameCheck != 1) {
        showNotice(ui->lblNotice, tr("新增的按钮已经存在，请重新命名！"));
        return;
    }
    if (codeCheck != 1) {
        showNotice(ui->lblNotice, tr("新增的按钮发码发生重复，请重新命名！"));
        return;
    }
    // The tab comes from the combo, which may differ from the tab shown.
    if (!cdlgprogrammable::store().insertButton(name, code, m_nUserId, ui->lblCreateDateText->text(),
                              ui->cmbFromTab->currentText())) {
        showNotice(ui->lblNotice, tr("新增按钮失败，工程未能写入！"));
        return;
    }
    // Taken before rebuildTabs removes every tab, so the same tab can be found again by its name.
    const QString current = ui->tabWidget->tabText(ui->tabWidget->currentIndex());
    rebuildTabs();
    showTabNamed(current);
}

bool CDlgProgrammable::selectedRow(QString &name, QString &tab) const
{
    const QTableWidget *table = ui->tblButtonMessage;
    const int r = table->currentRow();
    if (r < 0 || !table->item(r, 0) || !table->item(r, 2))
        return false;
    name = table->item(r, 0)->text();
    tab = table->item(r, 2)->text();
    return true;
}

void CDlgProgrammable::on_btnUpdate_clicked()
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Question, tr("更新按钮"), tr("您确定要更新选中的按钮吗？"),
                           QString(), this);
    box.exec();
    if (!box.okPressed)
        return;
    QString oldName;
    QString oldTab;
    if (!selectedRow(oldName, oldTab))
        return;
    const int nameCheck = checkButtonName();
    // Here a 2 is accepted, since the match is the row being updated. The code check is skipped
    // when another button already has the name.
    const int codeCheck = nameCheck != 0 ? checkButtonCode() : 1;
    if (nameCheck < 0 || codeCheck < 0) {
        showNotice(ui->lblNotice, tr("工程读取失败，按钮未修改！"));
        return;
    }
    if (nameCheck == 0) {
        showNotice(ui->lblNotice, tr("修改的按钮已经存在，请重新命名！"));
        return;
    }
    if (codeCheck == 0) {
        showNotice(ui->lblNotice, tr("修改的按钮发码发生重复，请重新命名！"));
        return;
    }
    // The selected row's old tab and name identify the stored button; the new values come from the
    // entry group and the combo.
    if (!cdlgprogrammable::store().updateButton(oldTab, oldName, ui->edtButtonName->text(), ui->edtCodeSending->text(),
                              ui->cmbFromTab->currentText())) {
        showNotice(ui->lblNotice, tr("按钮信息修改失败，工程未能写入！"));
        return;
    }
    const QString current = ui->tabWidget->tabText(ui->tabWidget->currentIndex());
    rebuildTabs();
    showTabNamed(current);
    showNotice(ui->lblNotice, tr("按钮信息修改成功！"));
}

void CDlgProgrammable::on_btnDeleteRow_clicked()
{
    QString name;
    QString tab;
    if (!selectedRow(name, tab))
        return;
    if (!cdlgprogrammable::store().deleteButton(name, tab)) {
        showNotice(ui->lblNotice, tr("删除按钮失败，工程未能写入！"));
        return;
    }
    // The table row is removed directly instead of being reloaded. The current tab's index is kept
    // across the rebuild and restored.
    ui->tblButtonMessage->removeRow(ui->tblButtonMessage->currentRow());
    ui->btnDeleteRow->setEnabled(false);
    const int position = ui->tabWidget->currentIndex();
    rebuildTabs();
    ui->tabWidget->setCurrentIndex(position);
}

void CDlgProgrammable::on_btnCancel_clicked()
{
    close();
}

// ---- Pressing a command button -------------------------------------------------------------

void CDlgProgrammable::setPagesEnabled(bool enabled)
{
    for (QWidget *page : m_pages)
        page->setEnabled(enabled);
}

void CDlgProgrammable::AddBtn_clicked(QString btnName)
{
    // The code is looked up by the pressed button's name within the tab now shown.
    const QString tab = ui->tabWidget->tabText(ui->tabWidget->currentIndex());
    QString code;
    const bool read = cdlgprogrammable::store().codeOf(btnName, tab, code);
    ui->lblTabNotice->setText(tr("正在发送..."));
    // Disabled pages take no clicks, so no second send starts while this one and its notice run.
    setPagesEnabled(false);
    QPointer<CDlgProgrammable> alive(this);
    QString failure;
    if (!read) {
        failure = tr("工程读取失败");
    } else if (!code.isEmpty()) {
        QByteArray bytes;
        // A code that encode rejects is reported as not hex and never sent; send fills failure
        // with its own reason. An empty code sends nothing and reports no failure.
        if (!ProgrammableSender::encode(code, m_sendSettings.ascii, bytes))
            failure = tr("发码内容不是十六进制数据：%1").arg(code);
        else
            ProgrammableSender::send(bytes, m_sendSettings, failure);
    }
    // If the dialog was destroyed meanwhile, nothing more is touched.
    if (!alive)
        return;
    if (!failure.isEmpty())
        ui->lblTabNotice->setText(tr("发送失败：%1").arg(failure));
    // Pages are re-enabled only when the dialog outlives the two-second notice.
    if (clearNoticesLater())
        setPagesEnabled(true);
}

void CDlgProgrammable::on_btnAdvancedSetting_clicked()
{
    // Loads the current settings into the dialog, runs it modally, and reads all four values back
    // whichever way it was closed.
    m_pAdvancedSetting->setSettings(m_sendSettings.portChoice, m_sendSettings.firstValue,
                                    m_sendSettings.secondValue, m_sendSettings.ascii);
    m_pAdvancedSetting->exec();
    m_sendSettings.ascii = m_pAdvancedSetting->dataType();
    m_sendSettings.portChoice = m_pAdvancedSetting->portChoice();
    m_sendSettings.firstValue = m_pAdvancedSetting->firstPortValue();
    m_sendSettings.secondValue = m_pAdvancedSetting->secondPortValue();
}

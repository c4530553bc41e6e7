#include "splice/cdlgsplicesetresolution.h"

#include "ui_cdlgsplicesetresolution.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdlginputormessage.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "splice/cdlgaddresolutionsetting.h"
#include "splice/cdlgaddresolutionsetting_modes.h"
#include "splice/walltabs.h"

#include <QDebug>
#include <QEvent>
#include <QLayout>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>

namespace {
namespace cdlgsplicesetresolution {

const QChar kListSeparator = QLatin1Char(':');

int currentWallIndex()
{
    return g_pAppStatus ? g_pAppStatus->currentWall - 1 : 0;
}

} // namespace cdlgsplicesetresolution
} // namespace

CDlgSpliceSetResolution::CDlgSpliceSetResolution(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgSpliceSetResolution)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Dialog);
    applyDialogLook(ui->widgetBackground, ui->frameTitle, ui->btnCloseDialog);
    applyButtonLook({ui->btnOK, ui->btnCancel});
    keepFromDragging({ui->btnAddResolution, ui->btnDeleteResolution, ui->btnAdvanceCount});
    WallTabs::keepAllVisible(ui->tabWidget);
    m_sliders = {ui->pSliderScreenResolutionOne, ui->pSliderScreenResolutionTwo,
                 ui->pSliderScreenResolutionThree, ui->pSliderScreenResolutionFour,
                 ui->pSliderScreenResolutionFive};
    m_labels = {ui->lblResolutionOne, ui->lblResolutionTwo, ui->lblResolutionThree,
                ui->lblResolutionFour, ui->lblResolutionFive};

    for (int i = 0; i < kWallCount; ++i)
        m_changed << false;
    m_resolutions.fill(QStringLiteral("1280*720"));

    m_pAddDialog = std::make_unique<CDlgAddResolutionSetting>();
    connect(this, &CDlgSpliceSetResolution::sendCurrentResolutionData, m_pAddDialog.get(),
            &CDlgAddResolutionSetting::receiverCurrentResolutionData);
    connect(m_pAddDialog.get(), &CDlgAddResolutionSetting::sendResolutionSettingData, this,
            &CDlgSpliceSetResolution::receiveResolutionSettingData);

    m_standardResolutions = StandardModes::resolutionTexts();
    loadResolutionList();
    setSliderRanges();
}

CDlgSpliceSetResolution::~CDlgSpliceSetResolution()
{
    delete ui;
}

bool CDlgSpliceSetResolution::parseResolution(const QString &text, int *width, int *height)
{
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,8})\\*([1-9][0-9]{0,8})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    if (width)
        *width = match.captured(1).toInt();
    if (height)
        *height = match.captured(2).toInt();
    return true;
}

// ---- Wall resolutions -------------------------------------------------------

void CDlgSpliceSetResolution::setResolution(int index, int width, int height)
{
    if (index < 0 || index >= kWallCount)
        return;
    m_resolutions[size_t(index)] = QStringLiteral("%1*%2").arg(width).arg(height);
}

void CDlgSpliceSetResolution::setResolutions(const int widths[kWallCount], const int heights[kWallCount])
{
    for (int i = 0; i < kWallCount; ++i)
        setResolution(i, widths[i], heights[i]);
}

QString CDlgSpliceSetResolution::resolution(int index) const
{
    return index >= 0 && index < kWallCount ? m_resolutions[size_t(index)] : QString();
}

QString CDlgSpliceSetResolution::resolutionAt(int index) const
{
    return m_resolutionList.value(index);
}

int CDlgSpliceSetResolution::indexOfResolution(const QString &text) const
{
    return m_resolutionList.indexOf(text);
}

// ---- Opening ------------------------------------------------------------------

void CDlgSpliceSetResolution::initSliderValues()
{
    for (int i = 0; i < kWallCount; ++i) {
        QSlider *slider = m_sliders[size_t(i)];
        const int index = qMax(m_resolutionList.indexOf(m_resolutions[size_t(i)]), 0);
        // The label follows even when the slider already stands there: an
        // add or delete since the last opening may have moved the entries.
        if (slider->value() == index)
            sliderMoved(i, index);
        else
            slider->setValue(index);
    }
    for (bool &changed : m_changed)
        changed = false;
}

// The dialog widens, up to its limit, by what the tabs lack to show the
// wall names whole.
void CDlgSpliceSetResolution::initWallTabs()
{
    WallTabs::showWalls(ui->tabWidget, QString());
    // The room beside the tabs as the layouts give it now (the background's
    // layout too: a hidden dialog gets no resize events).
    for (QLayout *laidOut : {layout(), ui->widgetBackground->layout()}) {
        laidOut->invalidate();
        laidOut->activate();
    }
    const int besideTabs = width() - ui->tabWidget->width();
    setFixedWidth(qBound(kFormWidth, WallTabs::neededWidth(ui->tabWidget) + besideTabs, kMaxWidth));
}

// ---- Sliders --------------------------------------------------------------------

void CDlgSpliceSetResolution::on_pSliderScreenResolutionOne_valueChanged(int value) { sliderMoved(0, value); }
void CDlgSpliceSetResolution::on_pSliderScreenResolutionTwo_valueChanged(int value) { sliderMoved(1, value); }
void CDlgSpliceSetResolution::on_pSliderScreenResolutionThree_valueChanged(int value) { sliderMoved(2, value); }
void CDlgSpliceSetResolution::on_pSliderScreenResolutionFour_valueChanged(int value) { sliderMoved(3, value); }
void CDlgSpliceSetResolution::on_pSliderScreenResolutionFive_valueChanged(int value) { sliderMoved(4, value); }

void CDlgSpliceSetResolution::sliderMoved(int wall, int value)
{
    QLabel *label = m_labels[size_t(wall)];
    label->setText(m_resolutionList.value(value));
    m_changed[wall] = true;
    // Only an added resolution can be deleted from here.
    ui->btnDeleteResolution->setEnabled(!m_standardResolutions.contains(label->text()));
}

// The list changed under the sliders: each slider moves to where its label's
// entry now stands. No wall's choice changes by this, so nothing is flagged
// (a slider cut back by a shorter range would otherwise pick a new entry).
void CDlgSpliceSetResolution::setSliderRanges()
{
    const int last = qMax(m_resolutionList.size() - 1, 0);
    for (int wall = 0; wall < kWallCount; ++wall) {
        QSlider *slider = m_sliders[size_t(wall)];
        const QSignalBlocker quiet(slider);
        slider->setRange(0, last);
        const int index = m_resolutionList.indexOf(m_labels[size_t(wall)]->text());
        if (index >= 0)
            slider->setValue(index);
    }
}

// ---- The resolution list ----------------------------------------------------------

void CDlgSpliceSetResolution::loadResolutionList()
{
    const auto ini = openConfig();
    const QString stored = ini->value(ConfigKey::ResolutionCurrent, QString()).toString();
    m_resolutionList.clear();
    const QStringList entries = stored.split(cdlgsplicesetresolution::kListSeparator);
    for (const QString &entry : entries) {
        if (parseResolution(entry))
            m_resolutionList << entry;
        else if (!stored.isEmpty())
            qWarning() << "Resolution list: entry dropped:" << entry;
    }
    if (m_resolutionList.isEmpty())
        m_resolutionList = m_standardResolutions;
}

bool CDlgSpliceSetResolution::saveResolutionList()
{
    const auto ini = openConfig();
    ini->setValue(ConfigKey::ResolutionCurrent, m_resolutionList.join(cdlgsplicesetresolution::kListSeparator));
    ini->sync();
    if (ini->status() == QSettings::NoError)
        return true;
    tell(QT_TR_NOOP("Error"), tr("The resolution list could not be written to %1.").arg(ini->fileName()));
    return false;
}

void CDlgSpliceSetResolution::sortResolutionList()
{
    const auto key = [](const QString &text) {
        int width = 0;
        int height = 0;
        parseResolution(text, &width, &height);
        return std::make_pair(width, height);
    };
    std::stable_sort(m_resolutionList.begin(), m_resolutionList.end(),
                     [&key](const QString &a, const QString &b) { return key(a) < key(b); });
}

void CDlgSpliceSetResolution::receiveResolutionSettingData(QString data)
{
    // "1280*" (an emptied height) or a text already listed changes nothing.
    if (!parseResolution(data) || m_resolutionList.contains(data))
        return;
    m_resolutionList << data;
    sortResolutionList();
    setSliderRanges();
    const int index = qMax(m_resolutionList.indexOf(data), 0);
    const int wall = cdlgsplicesetresolution::currentWallIndex();
    if (wall >= 0 && wall < kWallCount) {
        QSlider *slider = m_sliders[size_t(wall)];
        if (slider->value() == index)
            sliderMoved(wall, index);   // the new entry took the place the slider stands on
        else
            slider->setValue(index);
    }
    saveResolutionList();
}

void CDlgSpliceSetResolution::on_btnAddResolution_clicked()
{
    const int wall = ui->tabWidget->currentIndex();
    if (wall < 0 || wall >= kWallCount)
        return;
    const QString text = m_labels[size_t(wall)]->text();
    const int star = text.indexOf(QLatin1Char('*'));
    emit sendCurrentResolutionData(text.left(star), star < 0 ? QString() : text.mid(star + 1));
    m_pAddDialog->setModal(true);
    m_pAddDialog->show();
}

void CDlgSpliceSetResolution::on_btnDeleteResolution_clicked()
{
    if (m_resolutionList.size() <= 1) {
        tell(QT_TR_NOOP("Warning"), tr("The last resolution of the list cannot be deleted."));
        return;
    }
    const int tab = ui->tabWidget->currentIndex();
    if (tab >= 0 && tab < kWallCount) {
        const QString text = m_labels[size_t(tab)]->text();
        // A text stored twice goes entirely.
        m_resolutionList.removeOne(text);
        m_resolutionList.removeOne(text);
        if (m_resolutionList.isEmpty())
            m_resolutionList << text;   // cannot happen with two entries of one text left
        ui->btnDeleteResolution->setEnabled(false);
        // Every wall whose label showed the deleted entry shows the entry its
        // slider now stands on. That becomes the wall's new choice only where
        // the deleted entry was its choice: a slider moved onto it since the
        // opening, or the wall's own size on the tab the Delete was pressed
        // on. Any other wall (its own size on another tab, or a stand-in
        // label for a size the list lacks) keeps its size and its windows on
        // OK, as every unchanged wall does; only its label moves.
        for (int wall = 0; wall < kWallCount; ++wall) {
            if (m_labels[size_t(wall)]->text() != text)
                continue;
            const int value = qMin(m_sliders[size_t(wall)]->value(), m_resolutionList.size() - 1);
            m_labels[size_t(wall)]->setText(m_resolutionList.value(value));
            if (wall == tab && m_resolutions[size_t(wall)] == text)
                m_changed[wall] = true;
        }
    }
    setSliderRanges();
    saveResolutionList();
}

// ---- OK and Cancel ----------------------------------------------------------------

void CDlgSpliceSetResolution::on_btnOK_clicked()
{
    // A wall the operator did not change keeps the resolution its scene and
    // the device have, even where its label could not show it (a size the
    // list lacks): the project must not get a size the wall never took.
    QStringList texts;
    for (int i = 0; i < kWallCount; ++i) {
        if (m_changed[i])
            m_resolutions[size_t(i)] = m_labels[size_t(i)]->text();
        texts << m_resolutions[size_t(i)];
    }
    if (g_pWidget)
        g_pWidget->applyWallResolutions(texts, m_changed);
    saveWallResolutionsToProject();
    for (bool &changed : m_changed)
        changed = false;
    close();
}

bool CDlgSpliceSetResolution::saveWallResolutionsToProject()
{
    int widths[kWallCount];
    int heights[kWallCount];
    for (int i = 0; i < kWallCount; ++i) {
        widths[i] = 0;
        heights[i] = 0;
        parseResolution(m_resolutions[size_t(i)], &widths[i], &heights[i]);
    }
    CDataBaseProject db(g_strProjectFile);
    const bool saved = db.isOpen() && db.database.transaction()
                       && db.updateWallResolutions(widths, heights);
    db.close();
    if (!saved)
        tell(QT_TR_NOOP("Error"), tr("The screen resolutions could not be saved to the project %1.")
                                      .arg(g_strProjectFile));
    return saved;
}

void CDlgSpliceSetResolution::on_btnCancel_clicked()
{
    close();
}

// ---- Messages and language ---------------------------------------------------------

void CDlgSpliceSetResolution::tell(const char *title, const QString &text)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr(title), text, QString(), this);
    box.exec();
}

void CDlgSpliceSetResolution::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    CFramelessDialog::changeEvent(event);
}

// The tab titles keep the wall names and the labels their resolutions.
void CDlgSpliceSetResolution::retranslate()
{
    ui->lblTitle->setText(tr("Resolution setting"));
    for (QGroupBox *group : {ui->grpMonitorResolution_5, ui->grpMonitorResolution_6,
                             ui->grpMonitorResolution_7, ui->grpMonitorResolution_8,
                             ui->grpMonitorResolution_9})
        group->setTitle(tr("Screen resolution"));
    ui->groupBoxDisplayModeSetting->setTitle(tr("Display mode setting"));
    ui->btnAddResolution->setText(tr("Add"));
    ui->btnDeleteResolution->setText(tr("Delete"));
    ui->btnAdvanceCount->setText(tr("Advanced timing"));
    ui->btnOK->setText(tr("Ok"));
    ui->btnCancel->setText(tr("Cancel"));
}

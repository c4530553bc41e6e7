// The main window's side of the wall-configuration dialogs: the device's
// replies that reach them and the loads of the project that fill them.

#include "mainwindow/widget.h"

#include "link/clinknotifier.h"
#include "protocol/ccodecnotifier.h"
#include "splice/cdlgscreengroupsetting.h"
#include "splice/cdlgsplice.h"
#include "splice/cdlgsplicecaptionsetting.h"

void Widget::connectSpliceDialogs()
{
    // The screen-map replies are emitted on the reply-analysis thread: the
    // dialog lives here, so they arrive queued on the GUI thread.
    connect(CCodecNotifier::instance(), &CCodecNotifier::si_setOutputNumber, m_pDlgScreenGroupSetting,
            &CDlgScreenGroupSetting::si_setOutputNumber);
    // A connect refills the mapping from the device's replies.
    connect(CLinkNotifier::instance(), &CLinkNotifier::si_clearOutputNumbers, m_pDlgScreenGroupSetting,
            &CDlgScreenGroupSetting::clearOutputNumbers);
    connect(CCodecNotifier::instance(), &CCodecNotifier::si_setScreenMarginPix, m_pDlgSplice,
            &CDlgSplice::si_setScreenMarginPix);

    // The caption answers, each to the caption dialog's signal of its name.
    CCodecNotifier *codec = CCodecNotifier::instance();
    CDlgSpliceCaptionSetting *caption = m_pDlgSpliceCaptionSetting;
    connect(codec, &CCodecNotifier::si_updateTitileOpen, caption, &CDlgSpliceCaptionSetting::si_updateTitileOpen);
    connect(codec, &CCodecNotifier::si_updateTitileClose, caption, &CDlgSpliceCaptionSetting::si_updateTitileClose);
    connect(codec, &CCodecNotifier::si_updateTitileBackOpen, caption,
            &CDlgSpliceCaptionSetting::si_updateTitileBackOpen);
    connect(codec, &CCodecNotifier::si_updateTitileBackClose, caption,
            &CDlgSpliceCaptionSetting::si_updateTitileBackClose);
    connect(codec, &CCodecNotifier::si_updateTitileBackColor, caption,
            &CDlgSpliceCaptionSetting::si_updateTitileBackColor);
    connect(codec, &CCodecNotifier::si_updateTitileLeft, caption, &CDlgSpliceCaptionSetting::si_updateTitileLeft);
    connect(codec, &CCodecNotifier::si_updateTitileSpeed, caption, &CDlgSpliceCaptionSetting::si_updateTitileSpeed);
    connect(codec, &CCodecNotifier::si_updateTitileRight, caption, &CDlgSpliceCaptionSetting::si_updateTitileRight);
    connect(codec, &CCodecNotifier::si_updateTitilePosH, caption, &CDlgSpliceCaptionSetting::si_updateTitilePosH);
    connect(codec, &CCodecNotifier::si_updateTitilePosV, caption, &CDlgSpliceCaptionSetting::si_updateTitilePosV);
    connect(codec, &CCodecNotifier::si_updateTitileWide, caption, &CDlgSpliceCaptionSetting::si_updateTitileWide);
    connect(codec, &CCodecNotifier::si_updateTitileColor, caption, &CDlgSpliceCaptionSetting::si_updateTitileColor);
}

void Widget::loadSpliceWalls(bool fillBoxes)
{
    CDlgSplice *splice = m_pDlgSplice;
    splice->rows = m_wallLayout.rows;
    splice->columns = m_wallLayout.columns;
    splice->margins = m_wallLayout.margins;
    if (fillBoxes)
        splice->initSpinBoxValues();
}

void Widget::loadScreenMapping()
{
    CDlgScreenGroupSetting *mapping = m_pDlgScreenGroupSetting;
    mapping->clearOutputNumbers();
    for (int i = 0; i < kWallCount; ++i)
        mapping->setRowColumn(i, m_wallLayout.rows[size_t(i)], m_wallLayout.columns[size_t(i)]);
    mapping->keepPreviousRowColumn();
    if (!mapping->loadFromDB())
        mapping->clearMapping();
}

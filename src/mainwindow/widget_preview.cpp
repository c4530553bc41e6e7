// The main window's side of the preview panel: the panel answers the reply
// side for the tiles, the link's requests to stop and restart the previews
// reach it, and the page-polling dialog is built.

#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "link/clinknotifier.h"
#include "preview/cdlgpreviewvideopollsetting.h"
#include "preview/cvideopreviewwidget.h"

void Widget::initPreviewPanel()
{
    CVideoPreviewWidget *preview = ui->videoPreviewWidget;
    CReplyTargets::install(preview);
    CLinkNotifier *link = CLinkNotifier::instance();
    connect(link, &CLinkNotifier::si_stopAllVideos, preview, &CVideoPreviewWidget::stopAllVideos);
    connect(link, &CLinkNotifier::si_RePlayVideo, preview, &CVideoPreviewWidget::si_RePlayVideo);
    m_pDlgPreviewVideoPollSetting = new CDlgPreviewVideoPollSetting(this);
}

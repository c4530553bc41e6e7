#include "preview/cvideopreviewwidget.h"

#include "preview/cvideopreviewitem.h"

#include <QHBoxLayout>

CVideoPreviewWidget::CVideoPreviewWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    for (int i = 0; i < kTileCount; ++i) {
        auto *item = new CVideoPreviewItem(i, this);
        layout->addWidget(item);
        m_items.append(item);
    }
}

void CVideoPreviewWidget::initPageData(const QVector<int> &ports)
{
    m_pages.clear();
    for (int i = 0; i < ports.size(); i += kTileCount)
        m_pages.append(ports.mid(i, kTileCount));
    showPage(0);
}

void CVideoPreviewWidget::showPage(int page)
{
    m_nCurrentPage = m_pages.isEmpty() ? 0 : qBound(0, page, m_pages.size() - 1);
    const QVector<int> ports = m_pages.value(m_nCurrentPage);
    for (int i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setInputPort(ports.value(i, 0));
}

void CVideoPreviewWidget::sl_lastPage()
{
    showPage(m_nCurrentPage - 1);
}

void CVideoPreviewWidget::sl_nextPage()
{
    showPage(m_nCurrentPage + 1);
}

void CVideoPreviewWidget::sl_initItemCount(QVector<int> &ports)
{
    initPageData(ports);
}

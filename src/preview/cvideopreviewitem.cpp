#include "preview/cvideopreviewitem.h"

CVideoPreviewItem::CVideoPreviewItem(int index, QWidget *parent) : QFrame(parent), m_nIndex(index)
{
    setObjectName(QStringLiteral("videoPreviewItem%1").arg(index + 1));
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(160, 90);
}

void CVideoPreviewItem::setInputPort(int port)
{
    m_nInputPort = port > 0 ? port : 0;
}

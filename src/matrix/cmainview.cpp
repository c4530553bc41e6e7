#include "matrix/cmainview.h"

CMainView::CMainView(QWidget *parent) : QGraphicsView(parent) {}

CMainView::~CMainView() = default;

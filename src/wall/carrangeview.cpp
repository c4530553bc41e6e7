#include "wall/carrangeview.h"

CArrangeView::CArrangeView(QWidget *parent) : QGraphicsView(parent) {}

CArrangeView::~CArrangeView() = default;

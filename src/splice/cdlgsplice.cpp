#include "splice/cdlgsplice.h"

CDlgSplice::CDlgSplice(QWidget *parent) : QDialog(parent) {}

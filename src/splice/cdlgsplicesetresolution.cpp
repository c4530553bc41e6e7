#include "splice/cdlgsplicesetresolution.h"

CDlgSpliceSetResolution::CDlgSpliceSetResolution(QWidget *parent) : QDialog(parent) {}

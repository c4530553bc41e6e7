#include "inputs/cdlginputsignalset.h"

CDlgInputSignalSet::CDlgInputSignalSet(QWidget *parent) : QDialog(parent) {}

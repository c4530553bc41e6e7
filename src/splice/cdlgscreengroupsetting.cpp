#include "splice/cdlgscreengroupsetting.h"

CDlgScreenGroupSetting::CDlgScreenGroupSetting(QWidget *parent) : QDialog(parent) {}

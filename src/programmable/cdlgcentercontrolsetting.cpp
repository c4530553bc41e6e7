#include "programmable/cdlgcentercontrolsetting.h"

CDlgCenterControlSetting::CDlgCenterControlSetting(QWidget *parent) : QDialog(parent) {}

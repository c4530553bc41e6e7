#include "inputs/cdlgipcardsetting.h"

CDlgIpCardSetting::CDlgIpCardSetting(QWidget *parent) : QDialog(parent) {}

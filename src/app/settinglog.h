#pragma once
// The network-setting logs of the working directory ("IPSetting.txt",
// "IPCardSetting.txt"): each record on a line of its own, stamped
// "yyyy-MM-dd hh:mm:ss :", line breaks written as CR LF, text in Latin-1.

class QString;

// Appends one record to fileName; nothing happens when it cannot be opened.
void appendSettingLogRecord(const QString &fileName, const QString &text);

#pragma once
// The program log: a raw, timestamped trace of everything the device sends,
// in "yyyy-MM-dd_N.log" files of the working directory (see CDatedLogFile).

class CDatedLogFile;

// Appends one entry: the text up to its first NUL byte.
void writeLog(const char *text);

// The program log's family instance (tests set its clock through it).
CDatedLogFile &programLog();

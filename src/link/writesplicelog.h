#pragma once
// The splice-command log: every wall and window command that went to the
// device, followed by the link it went over, in "yyyy-MM-dd_N_Joint.log"
// files of the working directory (see CDatedLogFile). Written on the GUI
// thread only.

class CDatedLogFile;

// Appends one entry: the text up to its first NUL byte.
void writeSpliceLog(const char *text);

// The splice-command log's family instance (tests set its clock through it).
CDatedLogFile &spliceLog();

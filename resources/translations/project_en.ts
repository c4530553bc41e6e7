<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Widget</name>
    <message>
        <source>inputs</source>
        <translation>inputs</translation>
    </message>
    <message>
        <source>outputs</source>
        <translation>outputs</translation>
    </message>
    <message>
        <source>walls and windows</source>
        <translation>walls and windows</translation>
    </message>
    <message>
        <source>video preview</source>
        <translation>video preview</translation>
    </message>
    <message>
        <source>output groups</source>
        <translation>output groups</translation>
    </message>
    <message>
        <source>matrix plans</source>
        <translation>matrix plans</translation>
    </message>
    <message>
        <source>splice plans</source>
        <translation>splice plans</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Quorvane(*.QXW)</source>
        <translation>Quorvane(*.QXW)</translation>
    </message>
    <message>
        <source>Saving the project failed: the %1 were not written. The file keeps their previous content and they stay marked as changed.</source>
        <translation>Saving the project failed: the %1 were not written. The file keeps their previous content and they stay marked as changed.</translation>
    </message>
    <message numerus="yes">
        <source>Saving the camera lists failed: the lists of inputs %1 were not written. Their files keep their previous content.</source>
        <translation>
            <numerusform>Saving the camera lists failed: the list of input %1 was not written. Its file keeps its previous content.</numerusform>
            <numerusform>Saving the camera lists failed: the lists of inputs %1 were not written. Their files keep their previous content.</numerusform>
        </translation>
    </message>
    <message>
        <source>The project could not be exported: the project file %1 cannot be written.</source>
        <translation>The project could not be exported: the project file %1 cannot be written.</translation>
    </message>
    <message>
        <source>The project could not be exported to %1.</source>
        <translation>The project could not be exported to %1.</translation>
    </message>
    <message>
        <source>Have opened the project, please do not open again!</source>
        <translation>Have opened the project, please do not open again!</translation>
    </message>
    <message>
        <source>%1 is not a readable project file; it was not opened.</source>
        <translation>%1 is not a readable project file; it was not opened.</translation>
    </message>
    <message>
        <source>song typeface</source>
        <translation>song typeface</translation>
    </message>
</context>
</TS>

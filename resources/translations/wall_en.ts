<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CItemOpenWindow</name>
    <message>
        <source>Window ID: %1</source>
        <translation>Window ID: %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Reducing down</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>MaximumSize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>The layer placed at the top</source>
        <translation>Bring to top</translation>
    </message>
    <message>
        <source>The bottom of the layer set</source>
        <translation>Send to bottom</translation>
    </message>
    <message>
        <source>The layer up</source>
        <translation>Layer up</translation>
    </message>
    <message>
        <source>The layer down</source>
        <translation>Layer down</translation>
    </message>
    <message>
        <source>The lock position</source>
        <translation>Lock position</translation>
    </message>
    <message>
        <source>Zoom into a single screen</source>
        <translation>Zoom into a single screen</translation>
    </message>
    <message>
        <source>Zoom to the screen</source>
        <translation>Zoom to the covered screens</translation>
    </message>
    <message>
        <source>To maximize to all screens</source>
        <translation>Maximize to all screens</translation>
    </message>
    <message>
        <source>All Windows and scaling to a single screen</source>
        <translation>All windows into single screens</translation>
    </message>
    <message>
        <source>Close all layers</source>
        <translation>Close all layers</translation>
    </message>
    <message>
        <source>Window Property</source>
        <translation>Window property</translation>
    </message>
    <message>
        <source>Porperty</source>
        <translation>Input property</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>No more than two layers of each entity screen video window. Click ok button to restore the original video window size!</source>
        <translation>A screen cannot show more video window layers. Click OK to restore the original window size!</translation>
    </message>
    <message>
        <source>Remove all layers</source>
        <translation>Remove all layers</translation>
    </message>
    <message>
        <source>Sure to delete all layers?</source>
        <translation>Delete all layers?</translation>
    </message>
</context>
<context>
    <name>CSceneOpenWindow</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Entity screen %1 cannot exceed %2 layer video window.</source>
        <translation>Screen %1 cannot show more than %2 video window layers.</translation>
    </message>
    <message>
        <source>Each entity screen cannot exceed %1 layer Video Window.</source>
        <translation>Each screen cannot show more than %1 video window layers.</translation>
    </message>
    <message>
        <source>No more video windows can be opened on this wall: all %1 window IDs or layers are in use.</source>
        <translation>No more video windows can be opened on this wall: all %1 window IDs or layers are in use.</translation>
    </message>
</context>
<context>
    <name>CDlg_OpenWindowItemProperty</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Window info</source>
        <translation>Window info</translation>
    </message>
    <message>
        <source>Window id:</source>
        <translation>Window ID:</translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation>Layer:</translation>
    </message>
    <message>
        <source>Window coordinates</source>
        <translation>Window coordinates</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Window size</source>
        <translation>Window size</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Height：</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Minimum width is 200，minimum height is 100.</source>
        <translation>Minimum width is 200, minimum height is 100.</translation>
    </message>
    <message>
        <source>No more than two layers of each entity screen video window. Click ok button to restore the original video window size!</source>
        <translation>No more than two layers of each entity screen video window. Click ok button to restore the original video window size!</translation>
    </message>
    <message>
        <source>Window property</source>
        <translation>Window property</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Widget</name>
    <message>
        <source>Please use the serial port connection and ensure the serial connection is normal, then you can start to update firmware!</source>
        <translation>Please use the serial port connection and ensure the serial connection is normal, then you can start to update firmware!</translation>
    </message>
    <message>
        <source>No connection to the host devices, to IP Settings!Please connect host devices.</source>
        <translation>No connection to the host devices, to IP Settings!Please connect host devices.</translation>
    </message>
    <message>
        <source>Please use the serial port connection and ensure the serial connection is normal, and then start the EDID tool!</source>
        <translation>Please use the serial port connection and ensure the serial connection is normal, and then start the EDID tool!</translation>
    </message>
    <message>
        <source>The EDID tool %1 cannot be found.</source>
        <translation>The EDID tool %1 cannot be found.</translation>
    </message>
    <message>
        <source>The EDID tool %1 cannot be started.</source>
        <translation>The EDID tool %1 cannot be started.</translation>
    </message>
    <message>
        <source>The EDID tool %1 is not started: the relay cannot listen on port %2 (%3).</source>
        <translation>The EDID tool %1 is not started: the relay cannot listen on port %2 (%3).</translation>
    </message>
    <message>
        <source>Please check the preview mode on!</source>
        <translation>Please check the preview mode on!</translation>
    </message>
    <message>
        <source>Stitching plans already open, whether stop stitching plans?</source>
        <translation>Stitching plans already open, whether stop stitching plans?</translation>
    </message>
    <message>
        <source>Matrix plans poll already open, whether stop matrix plan poll?</source>
        <translation>Matrix plans poll already open, whether stop matrix plan poll?</translation>
    </message>
    <message>
        <source>matrix plan</source>
        <translation>matrix plan</translation>
    </message>
    <message>
        <source>splice plan</source>
        <translation>splice plan</translation>
    </message>
    <message>
        <source>Open window number 0 can't save the patchwork plan, please try again!</source>
        <translation>Open window number 0 can't save the patchwork plan, please try again!</translation>
    </message>
    <message>
        <source>Sure you want to exit the software?</source>
        <translation>Sure you want to exit the software?</translation>
    </message>
    <message>
        <source>The project was not saved completely. Exit anyway? The changes that were not saved will be lost.</source>
        <translation>The project was not saved completely. Exit anyway? The changes that were not saved will be lost.</translation>
    </message>
    <message>
        <source>The project was not saved completely. Change the user anyway? The changes that were not saved will be lost.</source>
        <translation>The project was not saved completely. Change the user anyway? The changes that were not saved will be lost.</translation>
    </message>
    <message>
        <source>The camera lists were not saved completely. Exit anyway? The changes that were not saved will be lost.</source>
        <translation>The camera lists were not saved completely. Exit anyway? The changes that were not saved will be lost.</translation>
    </message>
    <message>
        <source>The camera lists were not saved completely. Change the user anyway? The changes that were not saved will be lost.</source>
        <translation>The camera lists were not saved completely. Change the user anyway? The changes that were not saved will be lost.</translation>
    </message>
    <message>
        <source>The program could not be started again for the next user; please start it yourself.</source>
        <translation>The program could not be started again for the next user; please start it yourself.</translation>
    </message>
    <message>
        <source>File open failed, please confirm whether there is help documentation!</source>
        <translation>File open failed, please confirm whether there is help documentation!</translation>
    </message>
    <message>
        <source>File open failed, please make sure the installation PDF reader!</source>
        <translation>File open failed, please make sure the installation PDF reader!</translation>
    </message>
</context>
<context>
    <name>CDlgPoll</name>
    <message>
        <source>Poll plan - </source>
        <translation>Poll plan - </translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgPoll</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Poll setting</source>
        <translation>Poll setting</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Cycles time(S)</source>
        <translation>Cycles time(S)</translation>
    </message>
    <message>
        <source>Poll time interval：</source>
        <translation>Poll time interval：</translation>
    </message>
    <message>
        <source>Minute：</source>
        <translation>Minute：</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>All/None</source>
        <translation>All/None</translation>
    </message>
    <message>
        <source>Open slide mode</source>
        <translation>Open slide mode</translation>
    </message>
    <message>
        <source>Open pre-switch send command</source>
        <translation>Open pre-switch send command</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Device is not connected, cannot polled, please connect device.</source>
        <translation>Device is not connected, cannot polled, please connect device.</translation>
    </message>
    <message>
        <source>Please select a need round tour plan!In the state options selected wheel box said tour plan.
Choose plan number must be greater than 1!</source>
        <translation>Please select a need round tour plan!In the state options selected wheel box said tour plan.
Choose plan number must be greater than 1!</translation>
    </message>
    <message>
        <source>Do not open pre-cut sending options, determine not open is not hair pre-cut pre-cut mode instruction?</source>
        <translation>Do not open pre-cut sending options, determine not open is not hair pre-cut pre-cut mode instruction?</translation>
    </message>
    <message>
        <source>Slide mode round tour said user in the software main interface press
Spaces and then switch to the next selection matrix of the plan</source>
        <translation>Slide mode round tour said user in the software main interface press
Spaces and then switch to the next selection matrix of the plan</translation>
    </message>
    <message>
        <source>Close slide polled mode</source>
        <translation>Close slide polled mode</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
</context>
</TS>

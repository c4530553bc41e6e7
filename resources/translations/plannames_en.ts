<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgPlanNameBase</name>
    <message>
        <source>Profile Name:</source>
        <translation>Profile Name:</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>Profile Name</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Profile Name %1</source>
        <translation>Profile Name %1</translation>
    </message>
</context>
<context>
    <name>CDlgSavePlan</name>
    <message>
        <source>Save Profile Name</source>
        <translation>Save Profile Name</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Matrix plan name cannot be empty!</source>
        <translation>Matrix plan name cannot be empty!</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Rename name already exists, please rename!</source>
        <translation>Rename name already exists, please rename!</translation>
    </message>
</context>
<context>
    <name>CDlgSaveJointPlan</name>
    <message>
        <source>Save Profiles </source>
        <translation>Save Profiles </translation>
    </message>
    <message>
        <source>YES</source>
        <translation>YES</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Splice plan name cannot be empty！</source>
        <translation>Splice plan name cannot be empty！</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>The name is a duplication name, please rename!</source>
        <translation>The name is a duplication name, please rename!</translation>
    </message>
</context>
<context>
    <name>CBaseDlgPlan</name>
    <message>
        <source>AddPlan</source>
        <translation>AddPlan</translation>
    </message>
</context>
<context>
    <name>CDlgMatrixPlanSet</name>
    <message>
        <source>Matrix plan preview mode</source>
        <translation>Matrix plan preview mode</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Open signal preSwitch   </source>
        <translation>Open signal preSwitch   </translation>
    </message>
    <message>
        <source>Matrix plan set</source>
        <translation>Matrix plan set</translation>
    </message>
    <message>
        <source>Matrix plan preview mode(the normal user cannot set)</source>
        <translation>Matrix plan preview mode(the normal user cannot set)</translation>
    </message>
</context>
<context>
    <name>CTreeWidgetPlan</name>
    <message>
        <source>Rename(F2)</source>
        <translation>Rename(F2)</translation>
    </message>
    <message>
        <source>Save plan</source>
        <translation>Save plan</translation>
    </message>
    <message>
        <source>Delete(D)</source>
        <translation>Delete(D)</translation>
    </message>
    <message>
        <source>Open signal preSwitch</source>
        <translation>Open signal preSwitch</translation>
    </message>
    <message>
        <source>Copy(C)</source>
        <translation>Copy(C)</translation>
    </message>
    <message>
        <source>Paste(P)</source>
        <translation>Paste(P)</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CTreeWidgetGroup</name>
    <message>
        <source>Delete Group</source>
        <translation>Delete partition</translation>
    </message>
    <message>
        <source>Rename(F2)</source>
        <translation>Rename(F2)</translation>
    </message>
    <message>
        <source>Delete List</source>
        <translation>Delete List</translation>
    </message>
    <message>
        <source>The global partition management</source>
        <translation>Partition management use globally</translation>
    </message>
    <message>
        <source>Delete all group</source>
        <translation>Delete all partition</translation>
    </message>
    <message>
        <source>Are you sure to delete all group?</source>
        <translation>Whether to delete all partition?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>All the output port of the partition:
</source>
        <translation>All output ports of the partition:</translation>
    </message>
    <message>
        <source>There does not exist the output port of:
</source>
        <translation>Non-exist port:</translation>
    </message>
    <message>
        <source>Whether to remove the partition?</source>
        <translation>Whether to delete the partition?</translation>
    </message>
    <message>
        <source>song typeface</source>
        <translation>song typeface</translation>
    </message>
</context>
<context>
    <name>CDlgSaveGroup</name>
    <message>
        <source>New Group</source>
        <translation>Create a New Partition</translation>
    </message>
    <message>
        <source>Group Name:</source>
        <translation>Partition Name:</translation>
    </message>
    <message>
        <source>group(1)</source>
        <translation>Partition(1)</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Partition</translation>
    </message>
    <message>
        <source>Group(%1)</source>
        <translation>Partition(%1)</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>Ok</translation>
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
        <source>Information</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>Group name cannot be empty！</source>
        <translation>Partition name cannot be empty!</translation>
    </message>
    <message>
        <source>The name is a duplication name, please rename!</source>
        <translation>Rename name already exists, please rename!</translation>
    </message>
</context>
<context>
    <name>CDlgSaveMergeGroup</name>
    <message>
        <source>Group Linkage</source>
        <translation>Partition Combination(Randomly assigne colors)</translation>
    </message>
    <message>
        <source>GroupName:</source>
        <translation>Partition Name</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Partition</translation>
    </message>
    <message>
        <source>group(%1)</source>
        <translation>Partition(%1)</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ok</translation>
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
        <source>Information</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>Group name cannot be empty!</source>
        <translation>Partition name cannot be empty!</translation>
    </message>
    <message>
        <source>The name is a duplication name ,please rename!</source>
        <translation>Rename name has already existed,please rename it!</translation>
    </message>
</context>
<context>
    <name>CDlgGroupReName</name>
    <message>
        <source> group name cannot be empty!</source>
        <translation>Name cannot be empty!</translation>
    </message>
    <message>
        <source>Group name is a duplication name, please rename again.</source>
        <translation>Rename name has already exist,please rename again!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>CDlgGlobalGroupSetting</name>
    <message>
        <source>Global group setting mode</source>
        <translation>Global partition settings</translation>
    </message>
    <message>
        <source>Global group setting mode(the normal user cannot set)</source>
        <translation>Global partition settings(Ordinary user login can not set)</translation>
    </message>
    <message>
        <source>Open global group   </source>
        <translation>Open Global Partition</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>

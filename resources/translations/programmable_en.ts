<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgProgrammable</name>
    <message>
        <source>可编程</source>
        <translation>Programmable</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Add tab</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>新增/修改</source>
        <translation>Add/Modify</translation>
    </message>
    <message>
        <source>按钮名称：</source>
        <translation>Button name:</translation>
    </message>
    <message>
        <source>发码内容：</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>创 建 者：</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>创建时间：</source>
        <translation>Created:</translation>
    </message>
    <message>
        <source>归 属 于：</source>
        <translation>Tab:</translation>
    </message>
    <message>
        <source>新增</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>按钮详细</source>
        <translation>Buttons</translation>
    </message>
    <message>
        <source>按钮名称</source>
        <translation>Button name</translation>
    </message>
    <message>
        <source>发码内容</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>归属于</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>创建者</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>删除选中行</source>
        <translation>Delete row</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>请输入要添加的标签名：</source>
        <translation>Name of the new tab:</translation>
    </message>
    <message>
        <source>请输入要添加标签的名字！</source>
        <translation>Please enter the name of the tab to add!</translation>
    </message>
    <message>
        <source>添加的标签名已存在，请重新命名！</source>
        <translation>A tab of this name exists, please choose another name!</translation>
    </message>
    <message>
        <source>标签数已达到最大，请删除其中一个后再添加！</source>
        <translation>The tabs are at their maximum; delete one before adding another!</translation>
    </message>
    <message>
        <source>添加标签失败，工程未能写入！</source>
        <translation>The tab was not added: the project could not be written!</translation>
    </message>
    <message>
        <source>添加标签成功！</source>
        <translation>Tab added!</translation>
    </message>
    <message>
        <source>更改标签名</source>
        <translation>Rename tab</translation>
    </message>
    <message>
        <source>请输入新的的标签名：</source>
        <translation>New name of the tab:</translation>
    </message>
    <message>
        <source>请输入新的标签名！</source>
        <translation>Please enter the new tab name!</translation>
    </message>
    <message>
        <source>要更改的标签名已存在，请重新命名！</source>
        <translation>A tab of this name exists, please choose another name!</translation>
    </message>
    <message>
        <source>标签名更改失败，工程未能写入！</source>
        <translation>The tab was not renamed: the project could not be written!</translation>
    </message>
    <message>
        <source>标签名更改成功！</source>
        <translation>Tab renamed!</translation>
    </message>
    <message>
        <source>若删除则该标签下的信息也将被删除！</source>
        <translation>Every button of the tab is deleted with it!</translation>
    </message>
    <message>
        <source>删除标签</source>
        <translation>Delete tab</translation>
    </message>
    <message>
        <source>删除标签失败，工程未能写入！</source>
        <translation>The tab was not deleted: the project could not be written!</translation>
    </message>
    <message>
        <source>删除标签成功！</source>
        <translation>Tab deleted!</translation>
    </message>
    <message>
        <source>请将信息填写完整！</source>
        <translation>Please fill in every field!</translation>
    </message>
    <message>
        <source>工程读取失败，按钮未新增！</source>
        <translation>The project could not be read; the button was not added!</translation>
    </message>
    <message>
        <source>新增的按钮已经存在，请重新命名！</source>
        <translation>A button of this name exists in the tab, please choose another name!</translation>
    </message>
    <message>
        <source>新增的按钮发码发生重复，请重新命名！</source>
        <translation>Another button has this code, please enter another one!</translation>
    </message>
    <message>
        <source>新增按钮失败，工程未能写入！</source>
        <translation>The button was not added: the project could not be written!</translation>
    </message>
    <message>
        <source>更新按钮</source>
        <translation>Update button</translation>
    </message>
    <message>
        <source>您确定要更新选中的按钮吗？</source>
        <translation>Do you want to update the selected button?</translation>
    </message>
    <message>
        <source>工程读取失败，按钮未修改！</source>
        <translation>The project could not be read; the button was not changed!</translation>
    </message>
    <message>
        <source>修改的按钮已经存在，请重新命名！</source>
        <translation>A button of this name exists in the tab, please choose another name!</translation>
    </message>
    <message>
        <source>修改的按钮发码发生重复，请重新命名！</source>
        <translation>Another button has this code, please enter another one!</translation>
    </message>
    <message>
        <source>按钮信息修改失败，工程未能写入！</source>
        <translation>The button was not changed: the project could not be written!</translation>
    </message>
    <message>
        <source>按钮信息修改成功！</source>
        <translation>Button changed!</translation>
    </message>
    <message>
        <source>删除按钮失败，工程未能写入！</source>
        <translation>The button was not deleted: the project could not be written!</translation>
    </message>
    <message>
        <source>正在发送...</source>
        <translation>Sending...</translation>
    </message>
    <message>
        <source>工程读取失败</source>
        <translation>the project could not be read</translation>
    </message>
    <message>
        <source>发码内容不是十六进制数据：%1</source>
        <translation>the code is not hexadecimal data: %1</translation>
    </message>
    <message>
        <source>发送失败：%1</source>
        <translation>Sending failed: %1</translation>
    </message>
    <message>
        <source>端口号无效：%1</source>
        <translation>invalid port number: %1</translation>
    </message>
    <message>
        <source>未填写设备IP地址</source>
        <translation>no device IP address</translation>
    </message>
    <message>
        <source>无法连接到 %1:%2</source>
        <translation>cannot connect to %1:%2</translation>
    </message>
    <message>
        <source>数据未能全部写出</source>
        <translation>not every byte was written</translation>
    </message>
    <message>
        <source>波特率无效：%1</source>
        <translation>invalid baud rate: %1</translation>
    </message>
    <message>
        <source>未选择串口</source>
        <translation>no serial port chosen</translation>
    </message>
    <message>
        <source>无法打开串口 %1</source>
        <translation>cannot open serial port %1</translation>
    </message>
    <message>
        <source>设备未连接</source>
        <translation>the device is not connected</translation>
    </message>
    <message>
        <source>您确定要删除该标签 &apos;%1&apos; 吗？</source>
        <translation>Do you want to delete the tab '%1'?</translation>
    </message>
</context>
<context>
    <name>CDlgProgrammableAdvancedSetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>可编程-高级设置</source>
        <translation>Programmable - send settings</translation>
    </message>
    <message>
        <source>发送端口设置</source>
        <translation>Send port</translation>
    </message>
    <message>
        <source>选用NET连接</source>
        <translation>Use network</translation>
    </message>
    <message>
        <source>设备IP地址：</source>
        <translation>Device IP address:</translation>
    </message>
    <message>
        <source>端  口：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>选用COM连接</source>
        <translation>Use serial port</translation>
    </message>
    <message>
        <source>C O M 口 ：</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>发送数据类型</source>
        <translation>Data type</translation>
    </message>
    <message>
        <source>ASCII指令</source>
        <translation>ASCII commands</translation>
    </message>
    <message>
        <source>十六进制数据</source>
        <translation>Hexadecimal data</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>

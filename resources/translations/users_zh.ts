<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgLogin</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Please input user name</source>
        <translation>请输入用户名</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Last project (</source>
        <translation>上次的工程（</translation>
    </message>
    <message>
        <source>) cannot find, opened default replace!</source>
        <translation>）找不到，已打开默认工程代替！</translation>
    </message>
</context>
<context>
    <name>CDlgUserLimitSet</name>
    <message>
        <source>Splice</source>
        <translation>拼接</translation>
    </message>
    <message>
        <source>Screen Mapping</source>
        <translation>屏幕映射</translation>
    </message>
    <message>
        <source>Screen Resolution</source>
        <translation>屏幕分辨率</translation>
    </message>
    <message>
        <source>Screen Rename</source>
        <translation>屏幕重命名</translation>
    </message>
    <message>
        <source>EDID</source>
        <translation>EDID</translation>
    </message>
    <message>
        <source>CenterControl</source>
        <translation>中控</translation>
    </message>
    <message>
        <source>User manage</source>
        <translation>用户管理</translation>
    </message>
    <message>
        <source>Firmware Upgrade</source>
        <translation>固件升级</translation>
    </message>
    <message>
        <source>Charactor setting</source>
        <translation>字符设置</translation>
    </message>
    <message>
        <source>Title setting</source>
        <translation>标题设置</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>打开工程</translation>
    </message>
    <message>
        <source>Pre-switch setting</source>
        <translation>预切设置</translation>
    </message>
    <message>
        <source>Global group</source>
        <translation>全局分区</translation>
    </message>
    <message>
        <source>Matrix Plan</source>
        <translation>矩阵预案</translation>
    </message>
    <message>
        <source>Joint Plan</source>
        <translation>拼接预案</translation>
    </message>
</context>
</TS>

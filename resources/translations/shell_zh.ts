<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Drawer</name>
    <message>
        <source>New Widget Title</source>
        <translation>新窗口标题</translation>
    </message>
</context>
<context>
    <name>CBtnScreenWall</name>
    <message>
        <source>Rename(&amp;F2)</source>
        <translation>重命名(&amp;F2)</translation>
    </message>
</context>
<context>
    <name>CDlgColorBoard</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Color Setting</source>
        <translation>颜色设置</translation>
    </message>
</context>
<context>
    <name>CBtnSlideSwitch</name>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
</context>
<context>
    <name>CTextEdit</name>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
</context>
<context>
    <name>CDlgFullScreenTip</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>You have been into full screen mode.</source>
        <translation>您已进入全屏模式。</translation>
    </message>
    <message>
        <source>Exit full screen mode(F11/Esc)</source>
        <translation>退出全屏模式(F11/Esc)</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>全屏</translation>
    </message>
</context>
<context>
    <name>CAboutDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>版本: %1</translation>
    </message>
    <message>
        <source>Release Date: </source>
        <translation>发布日期: </translation>
    </message>
    <message>
        <source>Release Date:</source>
        <translation>发布日期:</translation>
    </message>
</context>
</TS>

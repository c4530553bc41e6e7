<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgSetText</name>
    <message>
        <source>Set Text</source>
        <translation>设置文字</translation>
    </message>
    <message>
        <source>Change font</source>
        <translation>修改字体</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>加粗</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>倾斜</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>song typeface</source>
        <translation>宋体</translation>
    </message>
</context>
<context>
    <name>CDlgSetColor</name>
    <message>
        <source>Change background color</source>
        <translation>修改背景颜色</translation>
    </message>
    <message>
        <source>Change font and color</source>
        <translation>修改字体颜色</translation>
    </message>
    <message>
        <source>Current port background color</source>
        <translation>当前端口背景颜色</translation>
    </message>
    <message>
        <source>Preview port background color</source>
        <translation>预览端口背景颜色</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>background-color: rgb(%1,%2,%3)</source>
        <translation>background-color: rgb(%1,%2,%3)</translation>
    </message>
</context>
<context>
    <name>CBaseDlgProperty</name>
    <message>
        <source>Port:</source>
        <translation>端口：</translation>
    </message>
    <message>
        <source>OutputName:</source>
        <translation>输出源名称：</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>分辨率：</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>温度：</translation>
    </message>
    <message>
        <source>MCU Version:</source>
        <translation>MCU版本：</translation>
    </message>
    <message>
        <source>FPGA Version:</source>
        <translation>FPGA版本：</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CDlgInPropery</name>
    <message>
        <source>Input source name</source>
        <translation>输入源名称</translation>
    </message>
    <message>
        <source>Switch Type:</source>
        <translation>切换方式：</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>unknow</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>noinput</source>
        <translation>无输入</translation>
    </message>
</context>
<context>
    <name>CDlgOutputProperty</name>
    <message>
        <source>Switch Type:</source>
        <translation>切换方式：</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>unknow</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Fiber</source>
        <translation>光纤</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>HDMI_4K</source>
        <translation>HDMI_4K</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>%1 ℃</source>
        <translation>%1 ℃</translation>
    </message>
</context>
<context>
    <name>CDlgMultiOutputProperty</name>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Output source name</source>
        <translation>输出源名称</translation>
    </message>
</context>
</TS>

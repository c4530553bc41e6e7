<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgAddResolution</name>
    <message>
        <source>AfterParameter</source>
        <translation>AfterParameter</translation>
    </message>
    <message>
        <source>Active horizontal pixel:</source>
        <translation>Active horizontal pixel:</translation>
    </message>
    <message>
        <source>Active vertical pixel:</source>
        <translation>Active vertical pixel:</translation>
    </message>
    <message>
        <source>Horizontal Level:</source>
        <translation>Horizontal Level:</translation>
    </message>
    <message>
        <source>Vertical Level:</source>
        <translation>Vertical Level:</translation>
    </message>
    <message>
        <source>Horizontal sync width:</source>
        <translation>Horizontal sync width:</translation>
    </message>
    <message>
        <source>Vertical sync height:</source>
        <translation>Vertical sync height:</translation>
    </message>
    <message>
        <source>Horizontal total:</source>
        <translation>Horizontal total:</translation>
    </message>
    <message>
        <source>Vertical total:</source>
        <translation>Vertical total:</translation>
    </message>
    <message>
        <source>Horizontal sync polarity:</source>
        <translation>Horizontal sync polarity:</translation>
    </message>
    <message>
        <source>Vertocal sync polarity:</source>
        <translation>Vertocal sync polarity:</translation>
    </message>
    <message>
        <source>Horizontal scan rate:</source>
        <translation>Horizontal scan rate:</translation>
    </message>
    <message>
        <source>pixel clock:</source>
        <translation>pixel clock:</translation>
    </message>
    <message>
        <source>Refresh frequency setting</source>
        <translation>Refresh frequency setting</translation>
    </message>
    <message>
        <source>Refresh frequency:</source>
        <translation>Refresh frequency:</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Add resolution</source>
        <translation>Add resolution</translation>
    </message>
</context>
<context>
    <name>CDlgAddResolutionSetting</name>
    <message>
        <source>Resolution Setting</source>
        <translation>Resolution Setting</translation>
    </message>
    <message>
        <source>Horizontal Pixel</source>
        <translation>Horizontal Pixel</translation>
    </message>
    <message>
        <source>Refresh rate：</source>
        <translation>Refresh rate：</translation>
    </message>
    <message>
        <source>Counts：</source>
        <translation>Counts：</translation>
    </message>
    <message>
        <source>Frontier：</source>
        <translation>Frontier：</translation>
    </message>
    <message>
        <source>Sync width：</source>
        <translation>Sync width：</translation>
    </message>
    <message>
        <source>Active pixel:</source>
        <translation>Active pixel:</translation>
    </message>
    <message>
        <source>Back porch：</source>
        <translation>Back porch：</translation>
    </message>
    <message>
        <source>Vertical Pixel</source>
        <translation>Vertical Pixel</translation>
    </message>
    <message>
        <source>Refresh parameter</source>
        <translation>Refresh parameter</translation>
    </message>
    <message>
        <source>Pixel clock</source>
        <translation>Pixel clock</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CDlgSpliceSetResolution</name>
    <message>
        <source>Resolution setting</source>
        <translation>Resolution setting</translation>
    </message>
    <message>
        <source>splice setting 1</source>
        <translation>splice setting 1</translation>
    </message>
    <message>
        <source>Screen resolution</source>
        <translation>Screen resolution</translation>
    </message>
    <message>
        <source>splice setting 2</source>
        <translation>splice setting 2</translation>
    </message>
    <message>
        <source>splice setting 3</source>
        <translation>splice setting 3</translation>
    </message>
    <message>
        <source>splice setting 4</source>
        <translation>splice setting 4</translation>
    </message>
    <message>
        <source>splice setting 5</source>
        <translation>splice setting 5</translation>
    </message>
    <message>
        <source>Display mode setting</source>
        <translation>Display mode setting</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Advanced timing</source>
        <translation>Advanced timing</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The resolution list could not be written to %1.</source>
        <translation>The resolution list could not be written to %1.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The last resolution of the list cannot be deleted.</source>
        <translation>The last resolution of the list cannot be deleted.</translation>
    </message>
    <message>
        <source>The screen resolutions could not be saved to the project %1.</source>
        <translation>The screen resolutions could not be saved to the project %1.</translation>
    </message>
</context>
</TS>

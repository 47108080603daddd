// The entry points' style helpers; see StyleSupport.h.
#include "StyleSupport.h"

#include "KpMTbEnv.h"
#include "LibraryMessages.h"

// The suite's template drawing and style file are each found from the other's path through the
// shared environment: StyleFieldNames goes from drawing to style file, ReadNamedStyle the opposite
// way. ReadNamedStyleOrSay wraps the latter and adds the message box.
void StyleFieldNames(CStringArray& names, const KpStMTb& style, const CString& templateFile,
                     const CString& styleClass) {
    KpMTbEnv& env = TheMTbEnv();
    KpStMTb::ReadSegsNameForPurpose(names, env.GetStyleFilePath(templateFile), styleClass, style.GetTableUse());
    KpStMTCmbParamArray templet;
    env.GetTecParamTemplet(templet);
    templet.GetAllSegNameInTemplet(names);
}

int ReadNamedStyle(KpStMTb& style, CString& templateFile, const CString& styleFile, const CString& styleClass,
                   const CString& styleName) {
    // Set before the read and kept when it fails, so that the failure message can name the
    // template; the style's own read looks the path up again from the style file.
    templateFile = TheMTbEnv().GetTempletFilePath(styleFile);
    return style.ReadStyleDataFromFile(styleFile, styleClass, styleName);
}

int ReadNamedStyleOrSay(KpStMTb& style, CString& templateFile, const CString& styleFile,
                        const CString& styleClass, const CString& styleName) {
    if (ReadNamedStyle(style, templateFile, styleFile, styleClass, styleName)) return 1;
    CString message;
    message.Format("样式内容读取错误 !请检查[配置文件:%s,样式:%s,模板库:%s]是否正确!", styleFile.GetString(),
                   styleName.GetString(), templateFile.GetString());
    equiplist::ShowMessage(message);
    return 0;
}

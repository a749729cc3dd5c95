// Uses the library without touching any settings file: a key constant and
// the codec of a language.
#include <setupstridconst.h>
#include <syslanguage.h>

#include <QTextStream>

int main()
{
    QTextStream out(stdout);
    out << SetupStrIdConst::setupSysLang << ' ' << SysLanguage::getLanguageCodec(QStringLiteral("de")) << '\n';
    return 0;
}

/*
 * Wraps a page's main part in a full HTML document that holds exactly one inline style sheet and
 * one inline script. The Content-Security-Policy is derived from the SHA-256 hashes of those same
 * two strings. The script reads the stream address from the data-stream attribute of the element
 * with id "live". It then replaces that element's inner HTML with the data of each "page" event,
 * so the element id and the event name must match what the server sends.
 */
#include "livehtml.h"

#include "htmltext.h"

#include <QCryptographicHash>

namespace rw::live {

using textformats::htmlEscaped;

namespace {

// Readable on a phone in the sun: large type, high contrast, tables that fit.
const QString kStyle = QStringLiteral(
    "body{font-family:sans-serif;margin:0;padding:0 .6em;color:#111;background:#fff;line-height:1.35}"
    "header{padding:.5em 0;border-bottom:2px solid #264;margin-bottom:.5em}"
    "header a{color:#264;font-weight:bold;text-decoration:none;font-size:1.1em}"
    "h1{font-size:1.25em;margin:.4em 0}h2{font-size:1.1em;margin:.8em 0 .3em}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{text-align:left;padding:.35em .3em;border-bottom:1px solid #ccc;vertical-align:top}"
    "th{background:#eef3ee}td.n,th.n{text-align:right}"
    "tr.gap td{color:#666;font-style:italic}"
    ".state{display:inline-block;padding:0 .4em;border-radius:.3em;font-size:.85em;white-space:nowrap}"
    ".to-come{background:#eee}.running{background:#ffe08a}.finished{background:#b8e0b8}"
    ".note{color:#555;font-size:.9em}a{color:#135}");

// Follows the page's stream; each update carries the new main part.
const QString kScript = QStringLiteral(
    "(function(){var m=document.getElementById('live');"
    "if(!m||!window.EventSource)return;"
    "var s=new EventSource(m.getAttribute('data-stream'));"
    "s.addEventListener('page',function(e){m.innerHTML=e.data;});})();");

// The CSP hash source is the quoted "sha256-" prefix plus the base64 digest of the UTF-8 bytes.
// kStyle and kScript must therefore be placed into the document exactly as hashed, with nothing
// added inside the tags.
QByteArray sourceHash(const QString &text)
{
    return "'sha256-" + QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64() + "'";
}

} // namespace

QByteArray document(const Page &page, const QString &streamPath)
{
    // page.main goes in unescaped because it is already HTML, while the title and stream path are
    // escaped. The multi-argument arg() fills %1 to %5 in one pass, so a "%" inside any argument
    // is never substituted again.
    const QString text =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<title>%1</title><style>%2</style></head><body>"
                       "<main id=\"live\" data-stream=\"%3\">%4</main>"
                       "<script>%5</script></body></html>\n")
            .arg(htmlEscaped(page.title), kStyle, htmlEscaped(streamPath), page.main, kScript);
    return text.toUtf8();
}

QByteArray contentSecurityPolicy()
{
    // Built on the first call and reused after that. Any other inline style or script added to
    // document() would need its own hash here.
    static const QByteArray policy = "default-src 'none'; style-src " + sourceHash(kStyle) + "; script-src "
                                     + sourceHash(kScript)
                                     + "; connect-src 'self'; img-src 'none'; base-uri 'none'; form-action 'none';"
                                       " frame-ancestors 'none'";
    return policy;
}

} // namespace rw::live

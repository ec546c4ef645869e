/*
 * Holds every message of the verifier as a Text pair, English first and Turkish second, with "%1",
 * "%2" and "%3" marking values the caller fills in. It covers reading property files, the verdict
 * wording, the headers of a run script and the messages of ladder-tool verify. The verdict texts
 * keep the line between a proof and a bounded search: the bounded and not-reached texts say "not
 * proved", and the cancelled text says nothing was proved.
 */
#pragma once
// Texts of the verifier (properties, verdicts, the Properties window and
// ladder-tool verify), in English and Turkish.

#include "core/text/language_tables.hpp"

namespace ladder::verify_text {

// Reading properties.
inline constexpr Text kNotAProperty{
    "not a property: write \"never ...\", \"always ...\", \"if ... then ...\", \"... within TIME after ...\", "
    "\"... only after ...\" or \"... can happen\"",
    "bir özellik değil: \"never ...\", \"always ...\", \"if ... then ...\", \"... within SÜRE after ...\", "
    "\"... only after ...\" ya da \"... can happen\" yazın"};
// %1 is the word that should have been followed by a condition.
inline constexpr Text kMissingCondition{"a condition is missing after \"%1\"", "\"%1\" sonrasında bir koşul eksik"};
inline constexpr Text kUnexpectedWord{"\"%1\" is not expected here", "\"%1\" burada beklenmiyor"};
inline constexpr Text kCannotOpen{"Cannot open properties file %1", "Özellik dosyası %1 açılamıyor"};
// One message names both limits, size and UTF-8, so the same text serves whichever check failed.
inline constexpr Text kNotText{"%1 is not a properties file: it is not UTF-8 text of at most 1 MB",
                               "%1 bir özellik dosyası değil: en çok 1 MB UTF-8 metin değil"};
inline constexpr Text kNoProperties{"%1 holds no properties", "%1 hiç özellik içermiyor"};
// A warning, not an error: it fits propertyWarnings, which lists resources the property names but
// the diagram does not use, and the check still goes ahead.
inline constexpr Text kNotUsed{"%1 is not used in the diagram; the property is checked as written",
                               "%1 diyagramda kullanılmıyor; özellik yazıldığı gibi denetleniyor"};

// Verdicts.
inline constexpr Text kProved{"proved", "kanıtlandı"};
inline constexpr Text kViolated{"violated at tick %1", "%1. adımda bozuldu"};
// %1 counts steps, ticks and panel actions together, as PropertyResult::depth does for a Bounded
// verdict.
inline constexpr Text kBounded{"holds for every run up to %1 steps (ticks and panel actions); not proved",
                               "%1 işleme (adım ve panel işlemi) kadar her çalışmada sağlanıyor; kanıtlanmadı"};
inline constexpr Text kCanHappen{"can happen, at tick %1", "olabilir, %1. adımda"};
// CannotHappen is a proof, so "(proved)" is part of the text; NotReached below is only a bounded
// search and says so.
inline constexpr Text kCannotHappen{"cannot happen (proved)", "olamaz (kanıtlandı)"};
inline constexpr Text kNotReached{"not reached in any run up to %1 steps; not proved impossible",
                                  "%1 işleme kadar hiçbir çalışmada görülmedi; olamayacağı kanıtlanmadı"};
inline constexpr Text kVacuous{"holds vacuously: %1 can never happen", "boş yere sağlanıyor: %1 hiç olamaz"};
// %1 carries PropertyResult::detail, the point where the simulator's replay disagreed with the run
// found.
inline constexpr Text kInternalError{"internal error: the simulator does not confirm the run found (%1)",
                                     "iç hata: simülatör bulunan çalışmayı doğrulamıyor (%1)"};
inline constexpr Text kCancelled{"cancelled; nothing proved", "iptal edildi; hiçbir şey kanıtlanmadı"};
// Not one of the Verdict values; it reports a result that no longer matches the diagram.
inline constexpr Text kOutOfDate{"out of date: the diagram changed", "güncel değil: diyagram değişti"};

// The script of a run that breaks a property.
inline constexpr Text kScriptHeader{"# The run that breaks: %1", "# Bozan çalışma: %1"};
// Both script headers start with "#", the comment line that runScriptText puts first; this one is
// for a run showing a "can happen".
inline constexpr Text kWitnessHeader{"# A run in which it happens: %1", "# Olduğu bir çalışma: %1"};

// ladder-tool verify.
inline constexpr Text kNoPropertiesGiven{"no properties: give --props FILE or --prop TEXT, or put %1 beside the project",
                                         "özellik yok: --props DOSYA ya da --prop METİN verin, ya da projenin yanına %1 koyun"};
inline constexpr Text kRunWritten{"run: %1", "çalışma: %1"};
// The counts go in this order: proved, bounded only, failed.
inline constexpr Text kSummary{"properties: %1 proved, %2 up to the depth only, %3 failed",
                               "özellikler: %1 kanıtlandı, %2 yalnızca derinliğe kadar, %3 sağlanmadı"};
inline constexpr Text kWarning{"warning: %1", "uyarı: %1"};
inline constexpr Text kNotChecked{"the project does not pass the syntax check; nothing was verified",
                                  "proje sözdizimi denetiminden geçmiyor; hiçbir şey doğrulanmadı"};
inline constexpr Text kCannotWrite{"cannot write %1: %2", "%1 yazılamıyor: %2"};

} // namespace ladder::verify_text

/*
 * Wraps texts at a range of box widths and checks where the lines break. Some tests run through
 * the texts of the content tables and hold every break to rules about the characters around it;
 * others take chosen sentences and compare the wrapped lines, joined with bars, against a
 * forbidden fragment or a full expected result. The text language is a setting shared by the whole
 * process, so each test sets it before it wraps anything. Most checks run on both wrapping
 * functions.
 */
#include "Engine/Core/Utf8.h"
#include "Engine/Graph/TextLayout.h"
#include "Engine/Services/Device.h"
#include "Support/ContentTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

// The story's own lines, in every width of box from narrow to wide, break where their readers expect.
namespace {

using engine::TextLayout;
using engine::device::Language;

// Widths in these tests count characters of this size: a width of 9 is a box of 9 * 20 = 180
// units.
constexpr engine::Font kFont{20};
constexpr int kNarrowest = 9;
constexpr int kWidest = 20;

/// What the player reads: the lines (signs among them), monologues, hints and item texts of every story, in the
/// language of a column suffix.
std::vector<std::string> storyTexts(const std::string& suffix) {
    // Pairs a file with the start of a column's name. The suffix completes it, so "text" with "Ko"
    // reads the column "textKo". The item table appears twice because two of its columns are shown
    // to the player.
    constexpr std::array<std::pair<const char*, const char*>, 5> kTables{{{"talk.csv", "text"},
                                                                          {"monologue.csv", "text"},
                                                                          {"hint.csv", "hint"},
                                                                          {"item.csv", "name"},
                                                                          {"item.csv", "description"}}};
    std::vector<std::string> texts;
    for (const auto& [file, text] : kTables) {
        const support::ContentTable table(file);
        const std::size_t place = table.placeOf(text + suffix);
        // A row too short for the column throws here and is not skipped.
        for (const backend::CsvRow& row : table.dataRows()) texts.push_back(row.cells.at(place));
    }
    return texts;
}

bool isSpace(char32_t character) {
    // U+3000 is the full-width space of Japanese and Chinese text.
    return character == U' ' || character == U'\u3000';
}

bool isKanji(char32_t character) {
    return character >= U'\u4E00' && character <= U'\u9FFF';
}

bool isKatakana(char32_t character) {
    // The long vowel mark lies outside the range and is added by hand, so that a word such as チーズ
    // counts as katakana throughout.
    return (character >= U'\u30A1' && character <= U'\u30FA') || character == U'ー';
}

bool isHiragana(char32_t character) {
    return character >= U'\u3041' && character <= U'\u3096';
}

using Breaker = decltype(&TextLayout::wrap);
// Both functions have the same signature, so one pointer type serves them and a test can run
// either by name.
const std::vector<std::pair<const char*, Breaker>> kBreakers{{"wrap", &TextLayout::wrap},
                                                             {"wrapEvenly", &TextLayout::wrapEvenly}};

std::string joined(const TextLayout& layout) {
    std::string text;
    // Each line is followed by a bar, the last one too: the lines "a" and "b" give "a|b|". A
    // fragment such as "a|b" is found only where a line ends between the two.
    for (const auto& line : layout.lines) text += line.text + "|";
    return text;
}

/// Calls `check` with the character before each line's end and the text after it, as the text has them, and with
/// the layout joined by bars.
void forEachBreak(const std::string& suffix,
                  const std::function<void(char32_t, std::u32string_view, const std::string&)>& check) {
    for (const std::string& text : storyTexts(suffix)) {
        // Decoded because a line's start is used as an index in characters, not in bytes of UTF-8.
        const std::u32string characters = engine::utf8::decode(text);
        for (int width = kNarrowest; width <= kWidest; ++width) {
            for (const auto& [name, breaker] : kBreakers) {
                const TextLayout layout = breaker(text, kFont, static_cast<float>(width) * kFont.size);
                const std::string lines = joined(layout);
                SCOPED_TRACE(std::string(name) + " in " + std::to_string(width) + ": " + lines);
                EXPECT_FALSE(layout.cutsAWord);
                // Begins at the second line, as no break comes before the first.
                for (std::size_t i = 1; i < layout.lines.size(); ++i) {
                    const std::size_t start = layout.lines[i].start;
                    // A break at a newline was written into the text, so it is not the wrapping's
                    // choice and is not checked.
                    if (characters.at(start - 1) == U'\n') continue;
                    // The character before comes from the text and not from the line, so a space
                    // at the break is still seen even if the line was stored without it.
                    check(characters.at(start - 1), std::u32string_view(characters).substr(start), lines);
                }
            }
        }
    }
}

TEST(StoryLines, JapaneseBreaksBetweenPhrasesAndBeginsNoLineWithASpace) {
    engine::device::setTextLanguage(Language::Japanese);
    // Words of kana that the phrases of the dictionary cut, a prefix and a compound verb.
    const std::vector<std::string> splitWords{"マッ|チ",   "ちゃ|ん",   "誰|が",     "鍵がか|", "灯をと|",
                                              "底へし|",   "板をすば|", "灯をとも|", "へはじ|", "飛びか|",
                                              "話し|かけ", "持ち|はじ", "大|ランプ", "受け|取"};
    forEachBreak("", [&](char32_t before, std::u32string_view rest, const std::string& lines) {
        const char32_t after = rest.front();
        EXPECT_FALSE(isSpace(after));
        // Two kanji side by side, or two katakana, are never parted, since they may belong to one
        // word. A break between kanji and kana is left to the other checks.
        EXPECT_FALSE(isKanji(before) && isKanji(after));
        EXPECT_FALSE(isKatakana(before) && isKatakana(after));
        // The rules above do not cover breaks beside hiragana, so these fragments are searched for
        // in the joined lines.
        for (const std::string& split : splitWords) EXPECT_EQ(lines.find(split), lines.npos) << split;
    });
}

TEST(StoryLines, JapaneseBeginsNoLineWithTheEndingOfAWordOnTheLineBefore) {
    // The endings of verbs and adjectives, the copula and its particles, which go on the stem before them.
    constexpr std::array<std::u32string_view, 20> kEndings{
        U"て",   U"で",   U"た",   U"だ",   U"じゃ", U"ない", U"なかっ", U"ます", U"まし", U"ませ",
        U"られ", U"れる", U"れた", U"れて", U"せる", U"せて", U"ず",     U"すぎ", U"さい", U"から"};
    // Kana after which a word may begin with the same kana: particles, and verbs in their dictionary form.
    constexpr std::u32string_view kPhraseEnds = U"はがをにでのへともやよねてうくすつぬむるぐぶ";
    engine::device::setTextLanguage(Language::Japanese);
    forEachBreak("", [&](char32_t before, std::u32string_view rest, const std::string&) {
        // The ending check applies only after a character that can be a stem. A break after 見 with
        // て next fails, while one after は with できる next is passed over: は ends a phrase, and で
        // begins a new word there.
        const bool isStem = isKanji(before) || isKatakana(before) ||
                            (isHiragana(before) && kPhraseEnds.find(before) == kPhraseEnds.npos);
        if (!isStem) return;
        for (const std::u32string_view ending : kEndings)
            EXPECT_FALSE(rest.starts_with(ending)) << engine::utf8::encode(ending);
    });
}

TEST(StoryLines, JapaneseLinesEndAtTheStrongestBoundaryThatFitsAndKeepANounWithWhatQualifiesIt) {
    engine::device::setTextLanguage(Language::Japanese);
    // The split is a fragment with a bar at the unwanted break. It is looked for only from the
    // narrowest to the widest width given, and nothing is claimed about other widths.
    struct Misread {
        std::string_view text;
        std::string_view split;
        int narrowest;
        int widest;
    };
    // Each between phrases or after a mark, but not where a reader looks for a line's end: a word cut from the noun
    // that it qualifies, a stuttered syllable from the word that it begins.
    constexpr std::array kMisreads{
        Misread{"本来はここで短い動画が流れます", "短い|動画", 9, 14},
        Misread{"鉄格子が下りている。鎖は地面の鉄板につながっている。", "鎖は|地面", 12, 15},
        Misread{"油を入れるものがない。倉庫の立て札が井戸のことを書いていた。", "倉庫の|立て札", 9, 18},
        Misread{"初仕事だね、ピム。でも芯ネズミが郵便箱の鍵を盗んだんだ。", "郵便箱の|鍵", 12, 20},
        Misread{"開いた！　その缶、メニューの持ち物から開けてみて。", "メニューの|持ち物", 10, 24},
        Misread{"きゃっ！　こ、来ないで！　……あなた、誰？", "こ、|来", 10, 24},
        Misread{"引き継いだセーブデータのうち、物語の進み具合と動かした家具の位置は読み込めませんでした。",
                "動かした|家具", 10, 24},
    };
    for (const auto& [text, split, narrowest, widest] : kMisreads) {
        for (int width = narrowest; width <= widest; ++width) {
            for (const auto& [name, breaker] : kBreakers) {
                const std::string lines = joined(breaker(text, kFont, static_cast<float>(width) * kFont.size));
                // Both functions are held to it, though they may break the rest of the sentence
                // differently.
                EXPECT_EQ(lines.find(split), lines.npos) << name << " in " << width << ": " << lines;
            }
        }
    }

    // Here the whole result is fixed for one function at one width, with a bar after each line,
    // the last included.
    struct Layout {
        Breaker breaker;
        int width;
        std::string_view text;
        std::string_view lines;
    };
    // After a sentence, then a clause's mark, then a phrase that ends a clause, rather than more even lines.
    const std::array kLayouts{
        Layout{&TextLayout::wrapEvenly, 15, "鉄格子が下りている。鎖は地面の鉄板につながっている。",
               "鉄格子が下りている。|鎖は地面の鉄板に|つながっている。|"},
        Layout{&TextLayout::wrapEvenly, 12, "ならば、海まで連れ出してやろう。", "ならば、|海まで連れ出してやろう。|"},
        Layout{&TextLayout::wrapEvenly, 9, "追われたら次の部屋で隠れて。見られていたら隠れてもだめ。",
               "追われたら|次の部屋で隠れて。|見られていたら|隠れてもだめ。|"},
        Layout{&TextLayout::wrapEvenly, 12, "初仕事だね、ピム。でも芯ネズミが郵便箱の鍵を盗んだんだ。",
               "初仕事だね、ピム。|でも芯ネズミが|郵便箱の鍵を盗んだんだ。|"},
        Layout{&TextLayout::wrapEvenly, 16, "油を入れるものがない。倉庫の立て札が井戸のことを書いていた。",
               "油を入れるものがない。|倉庫の立て札が|井戸のことを書いていた。|"},
        Layout{&TextLayout::wrapEvenly, 14, "開いた！　その缶、メニューの持ち物から開けてみて。",
               "開いた！　その缶、|メニューの持ち物から|開けてみて。|"},
        Layout{&TextLayout::wrapEvenly, 15, "きゃっ！　こ、来ないで！　……あなた、誰？",
               "きゃっ！　こ、来ないで！|……あなた、誰？|"},
        Layout{&TextLayout::wrapEvenly, 18, "きゃっ！　こ、来ないで！　……あなた、誰？",
               "きゃっ！　こ、来ないで！|……あなた、誰？|"},
        Layout{&TextLayout::wrap, 9, "本来はここで短い動画が流れます", "本来はここで|短い動画が流れます|"},
        Layout{&TextLayout::wrap, 12, "鉄格子が下りている。鎖は地面の鉄板につながっている。",
               "鉄格子が下りている。|鎖は地面の鉄板に|つながっている。|"},
    };
    // "ならば、海まで連れ出してやろう。" has 16 characters and cannot fit in a width of 12. It must break after
    // the comma into 4 and 12, the second line filling the box exactly, although 8 and 8 would be
    // more even.
    for (const auto& [breaker, width, text, lines] : kLayouts)
        EXPECT_EQ(joined(breaker(text, kFont, static_cast<float>(width) * kFont.size)), lines) << width;
}

TEST(StoryLines, AnEllipsisThatBeginsASentenceBeginsALine) {
    // The two Chinese scripts share one language setting and differ only in the column that is
    // read.
    for (const auto& [language, suffix] : {std::pair{Language::Japanese, ""}, std::pair{Language::Chinese, "Hans"},
                                           std::pair{Language::Chinese, "Hant"}}) {
        engine::device::setTextLanguage(language);
        for (const std::string& text : storyTexts(suffix)) {
            const std::u32string characters = engine::utf8::decode(text);
            for (int width = kNarrowest; width <= kWidest; ++width) {
                for (const auto& [name, breaker] : kBreakers) {
                    const TextLayout layout = breaker(text, kFont, static_cast<float>(width) * kFont.size);
                    for (std::size_t i = 1; i < layout.lines.size(); ++i) {
                        // The line before ends with an ellipsis, and nothing but spaces comes between it and the end
                        // of a sentence or the paragraph's start.
                        std::u32string_view before = std::u32string_view(characters).substr(0, layout.lines[i].start);
                        // Only a line that ends with an ellipsis can have left one behind that
                        // belongs to the next sentence.
                        if (!before.ends_with(U"…")) continue;
                        before = before.substr(0, before.find_last_not_of(U"…") + 1);
                        while (!before.empty() && isSpace(before.back())) before.remove_suffix(1);
                        EXPECT_FALSE(before.empty() ||
                                     std::u32string_view(U"。！？").find(before.back()) != std::u32string_view::npos)
                            << name << " in " << width << ": " << joined(layout);
                    }
                }
            }
        }
    }
}

TEST(StoryLines, AWordStaysWithTheNounThatItNamesOrCounts) {
    // The split has a bar where the two words would part. In the English rows it stands in place
    // of the space, so the match relies on lines being stored without the space they broke at.
    struct Kept {
        Language language;
        std::string_view text;
        std::string_view split;
    };
    // An article and its noun, a noun and its number: cut only where no other break fills half a line.
    constexpr std::array kKept{
        Kept{Language::English, "Make some room on the disk, then restart the game.", "the|disk"},
        Kept{Language::English, "The saved games in slots 1, 2 and 4 may have lost some of their party members.",
             "slots|1"},
        Kept{Language::Chinese, "已迁移的存档中，以下内容无法读取：道具。存档1和2的队伍可能有部分丢失。", "存档|1"},
        Kept{Language::Chinese, "部分存档数据无法读取。原文件已改名保留。有12个存档无法读取，未能迁移。", "12|个"},
    };
    for (const auto& [language, text, split] : kKept) {
        // Set for each row, as the rows change between English and Chinese.
        engine::device::setTextLanguage(language);
        for (int width = kNarrowest; width <= kWidest; ++width) {
            for (const auto& [name, breaker] : kBreakers) {
                const std::string lines = joined(breaker(text, kFont, static_cast<float>(width) * kFont.size));
                EXPECT_EQ(lines.find(split), lines.npos) << name << " in " << width << ": " << lines;
            }
        }
    }
}

TEST(StoryLines, AnEnglishParagraphEndsOnMoreThanOneShortWord) {
    constexpr std::array<std::string_view, 3> kTexts{
        "Part of your saved data could not be read. The old file is kept under a new name.",
        "One saved game could not be read and was left out. The other 5 were carried over.",
        "The saved games in slots 1 and 2 may have lost some of their story progress. The saved game in slot 3 is "
        "intact.",
    };
    engine::device::setTextLanguage(Language::English);
    for (const std::string_view text : kTexts) {
        for (int width = kNarrowest; width <= kWidest; ++width) {
            // Only wrap is tried here, not wrapEvenly.
            const TextLayout layout = TextLayout::wrap(text, kFont, static_cast<float>(width) * kFont.size);
            // A space in the last line proves that it holds at least two words: "name." alone
            // fails, "new name." passes.
            EXPECT_NE(layout.lines.back().text.find(' '), std::string::npos) << width << ": " << joined(layout);
        }
    }
}

TEST(StoryLines, KoreanBreaksAtSpacesAndChineseKeepsItsMarksOffALinesEdges) {
    // Closing marks must not begin a line, and the opening marks below must not end one.
    constexpr std::u32string_view kNeverFirst = U"，。、！？：；）」』”";
    constexpr std::u32string_view kNeverLast = U"（「『“";
    engine::device::setTextLanguage(Language::Korean);
    forEachBreak("Ko", [](char32_t before, std::u32string_view rest, const std::string&) {
        // The break must come right after a space and right before a character that is not one, so
        // a gap of several spaces stays whole at the end of the line before.
        EXPECT_TRUE(before == U' ' && rest.front() != U' ');
    });
    for (const char* suffix : {"Hans", "Hant"}) {
        engine::device::setTextLanguage(Language::Chinese);
        forEachBreak(suffix, [&](char32_t before, std::u32string_view rest, const std::string&) {
            const char32_t after = rest.front();
            // Covers the full-width space as well as the plain one.
            EXPECT_FALSE(isSpace(after));
            EXPECT_EQ(kNeverFirst.find(after), kNeverFirst.npos);
            EXPECT_EQ(kNeverLast.find(before), kNeverLast.npos);
        });
    }
}

} // namespace

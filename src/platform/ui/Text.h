#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextAnchor.h"
#include "platform/ui/UIGraphic.h"

// A UI text in its rectangle: font size in canvas units, lines split at
// '\n', placed by its anchor (which also aligns the lines). Glyphs come from
// the atlas; the layout is kept until the text or the size step changes.
// Does not take touches unless asked (raycast target off by default).
class Text : public UIGraphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);

    void DrawUi(RenderContext& ctx, int rank, int order) override;

    // What every text shows in place of its own (a language of the player's choice); none by
    // default. text() stays the text that was set. Texts drawn after a change follow it.
    using Translator = std::string (*)(const std::string&);
    static void SetDisplayTranslator(Translator translator);

    // A text that begins with `prefix` is drawn with `sprite` (a square an em high, centred on
    // the first line) in the prefix's place; text() keeps the prefix. A null sprite leaves the
    // prefix out (a picture beside the text stands for it); an empty prefix: no mark.
    void SetLeadingMark(std::string prefix, std::shared_ptr<Sprite> sprite);

private:
    std::string text_;
    std::string shown_;             // text_ through the translator, when there is one
    unsigned shownGeneration_ = 0;  // the translator it was made with
    float fontSize_ = 36.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    std::vector<GlyphQuad> quads_;
    GlyphAtlas* atlas_ = nullptr;
    bool dirty_ = true;
    float blockW_ = 0, blockH_ = 0;
    std::string markPrefix_;
    std::shared_ptr<Sprite> markSprite_;
    bool markShown_ = false;  // the layout has the mark in front
};

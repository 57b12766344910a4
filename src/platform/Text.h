#pragma once

#include <string>
#include <vector>

#include "platform/GlyphAtlas.h"
#include "platform/TextAnchor.h"
#include "platform/UIGraphic.h"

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

private:
    std::string text_;
    float fontSize_ = 36.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    std::vector<GlyphQuad> quads_;
    GlyphAtlas* atlas_ = nullptr;
    bool dirty_ = true;
    float blockW_ = 0, blockH_ = 0;
};

/*
 * Builds buttons, pictures, number boards and labels from option structs, and swaps pictures in
 * place. New groups and pictures go into the parent given, or into the scene layer through stage
 * when there is none. Images are buttons with clicking turned off, so newButton does the work for
 * both. Labels keep their options, because each change of text aligns them again.
 */
#include "game/shell/ui/Ui.hpp"

#include <algorithm>

namespace game {

// Long side is compared with long side and short with short, so orientation doesn't matter.
// Content of 320 by 480 on a 960 by 640 screen is high density, since 960 exceeds 480; equal sizes
// are not, and one larger side is enough.
UiSettings uiSettingsFor(engine::ScreenSize screenPixels, int contentWidth, int contentHeight) {
  const int longPixels = std::max(screenPixels.width, screenPixels.height);
  const int shortPixels = std::min(screenPixels.width, screenPixels.height);
  const int longContent = std::max(contentWidth, contentHeight);
  const int shortContent = std::min(contentWidth, contentHeight);
  return UiSettings{longPixels > longContent || shortPixels > shortContent};
}

Ui::Ui(engine::Engine& engine, UiSettings settings) : engine_(engine), settings_(settings) {}

engine::Group& Ui::stage(engine::Group* parent) const {
  return parent ? *parent : engine_.display().layer(engine::Layer::Scene);
}

ButtonRef Ui::newButton(ButtonOptions options) {
  auto group = engine_.display().newGroup(stage(options.parent));
  LabelStyle style{options.size, options.font, options.textColor, options.offset, options.rotation, options.emboss};
  auto button = std::make_shared<Button>(engine_, group, std::move(style), settings_.highDensity);

  button->defaultPicture = makePicture(engine_, *group, options.defaultSrc, options.defaultW, options.defaultH);
  if (auto over = makePicture(engine_, *group, options.overSrc, options.overW, options.overH)) {
    if (options.isScale) over->scale(1.1, 1.1);
    over->alpha = options.overAlpha;
    // scale multiplies what is already there, so with isScale an overScale of 1.2 ends at 1.32.
    over->scale(options.overScale, options.overScale);
    over->isVisible = false;
    button->overPicture = over;
  }
  if (options.text) button->setText(*options.text);

  button->onPress = std::move(options.onPress);
  button->onRelease = std::move(options.onRelease);
  button->onEvent = std::move(options.onEvent);
  button->onMove = std::move(options.onMove);
  button->onTap = std::move(options.onTap);
  // Tested on the button's own handlers, since those in options have been moved from by now. A
  // button without a handler stays inactive.
  button->isActive = button->onPress || button->onRelease || button->onEvent || button->onMove || button->onTap;

  button->click = !options.noclick;
  if (button->click) button->unlock();

  group->x = options.x;
  group->y = options.y;
  button->id = std::move(options.id);
  button->outClick = options.outClick;
  button->inClick = options.inClick;
  button->trap = !options.trap;
  return button;
}

ButtonRef Ui::newImage(ButtonOptions options) {
  // With noclick set, newButton skips the unlock call, whatever the caller put in the options.
  options.noclick = true;
  return newButton(std::move(options));
}

std::shared_ptr<NumberBoard> Ui::newText(ImageTextOptions o) {
  return NumberBoard::init(engine_, stage(o.parent), std::move(o.image), o.x, o.y, o.inSpace, o.inIsVisible, o.scale,
                           o.inLeft);
}

engine::Handle<engine::Image> Ui::changePic(engine::Handle<engine::Node> object, const FrameTable& table,
                                            const std::string& frameName, engine::Group* parent) {
  engine::Node* old = object.get();
  engine::Group* into = parent ? parent : (old ? old->parent() : nullptr);
  auto image = engine_.display().newImage(stage(into), table.getSheet(), frameName);
  if (old) {
    image->x = old->x;
    image->y = old->y;
    // The new image takes the old one's place in the drawing order, which works only within the
    // same group. The index has to be read before removeSelf, while the old node is still a child.
    if (into == old->parent()) into->insert(static_cast<size_t>(into->indexOf(old)), image);
    old->removeSelf();
  }
  return image;
}

engine::Handle<engine::Node> Ui::replacePic(engine::Handle<engine::Node> old,
                                            engine::Handle<engine::Node> replacement) {
  engine::Node* o = old.get();
  engine::Node* r = replacement.get();
  // Without both nodes and a parent for the old one there is no place to take over, so the
  // replacement comes back unmoved.
  if (!o || !r || !o->parent()) return replacement;
  engine::Group* parent = o->parent();
  r->x = o->x;
  r->y = o->y;
  parent->insert(static_cast<size_t>(parent->indexOf(o)), replacement);
  o->removeSelf();
  return replacement;
}

// Works like changePic, but takes a picture from a file of its own instead of a frame of a sheet.
engine::Handle<engine::Image> Ui::changeImg(engine::Handle<engine::Node> old, const std::string& path,
                                            engine::Group* parent) {
  engine::Node* o = old.get();
  engine::Group* into = parent ? parent : (o ? o->parent() : nullptr);
  auto image = engine_.display().newImage(stage(into), path);
  if (o) {
    image->x = o->x;
    image->y = o->y;
    if (into == o->parent()) into->insert(static_cast<size_t>(into->indexOf(o)), image);
    o->removeSelf();
  }
  return image;
}

// Labels ---------------------------------------------------------------------------------------

namespace {
// 0 start, 0.5 centre, 1 end.
double alignFraction(const std::string& align) {
  if (align == "left") return 0;
  if (align == "right") return 1;
  return 0.5;
}
}  // namespace

// One fraction sets both the anchor and the point in the bounds, so matching edges meet. With
// bounds from 10 to 110, "right" gives anchor 1 and x 110, and longer text grows to the left.
void Label::alignHorizontally() {
  engine::Text* t = text.get();
  if (!t) return;
  const double f = alignFraction(options_.horizontal);
  t->anchorX = f;
  t->x = options_.bounds.left + f * options_.bounds.width();
}

void Label::setText(const std::string& value) {
  if (engine::Text* t = text.get()) t->setText(value);
  alignHorizontally();
}

void Label::setFillColor(double r, double g, double b, double a) {
  if (engine::Text* t = text.get()) t->setFillColor(r, g, b, a);
}

std::shared_ptr<Label> Ui::newLabel(LabelOptions options) {
  auto label = std::make_shared<Label>();
  // Stored first because alignHorizontally reads the bounds and alignment from here, not from the
  // argument.
  label->options_ = options;
  auto& display = engine_.display();
  label->group = display.newGroup(stage(options.parent));
  engine::TextOptions text;
  text.text = options.text;
  text.font = options.font;
  // The text is made at twice its size and then scaled by half: size 20 is set at 40 and shows as
  // 20, with finer glyphs.
  text.fontSize = options.size * 2;
  text.color = options.textColor;
  label->text = display.newText(*label->group, text);
  label->text->xScale = label->text->yScale = 0.5;
  const double v = alignFraction(options.vertical);
  label->text->anchorY = v;
  label->text->y = options.bounds.top + v * options.bounds.height();
  // Must follow the creation of the text, as it does nothing while the handle is empty.
  label->alignHorizontally();
  return label;
}

}  // namespace game

#include "widgets/notice.h"

namespace widgets {
namespace {

// One accessible type for both parts: the notification, whose one child is
// the label, and the label, which has none. Both are always showing, as a
// notification is while screen readers look at it.
struct Part {
    AtkObject object;
    AtkObject* child;  // the notification's label; nullptr in the label
};

// ATK's C code calls the functions below; they make only C calls and cannot throw.

gint childCount(AtkObject* object) noexcept {
    return reinterpret_cast<Part*>(object)->child ? 1 : 0;
}

AtkObject* refChild(AtkObject* object, gint index) noexcept {
    AtkObject* child = reinterpret_cast<Part*>(object)->child;
    return index == 0 && child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint indexInParent(AtkObject* object) noexcept {
    // The label is its notification's only child; the notification is no
    // child of the window, so that a review of the window never meets it.
    return reinterpret_cast<Part*>(object)->child ? -1 : 0;
}

AtkStateSet* refStateSet(AtkObject*) noexcept {
    AtkStateSet* states = atk_state_set_new();
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    atk_state_set_add_state(states, ATK_STATE_SHOWING);
    return states;
}

void partClassInit(gpointer klass, gpointer) noexcept {
    AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
    object->get_n_children = childCount;
    object->ref_child = refChild;
    object->get_index_in_parent = indexInParent;
    object->ref_state_set = refStateSet;
}

GType partType() {
    static const GType type = g_type_register_static_simple(ATK_TYPE_OBJECT, "WidgetsNoticePart", sizeof(AtkObjectClass),
                                                            partClassInit, sizeof(Part), nullptr, GTypeFlags{});
    return type;
}

AtkObject* newPart(AtkRole role, AtkObject* parent) {
    AtkObject* part = ATK_OBJECT(g_object_new(partType(), nullptr));
    atk_object_set_role(part, role);
    atk_object_set_parent(part, parent);
    return part;
}

} // namespace

Notice::Notice(GtkWindow* window) {
    if (atk_registry_get_factory_type(atk_get_default_registry(), GTK_TYPE_WINDOW) == G_TYPE_INVALID) return;
    notification_ = newPart(ATK_ROLE_NOTIFICATION, gtk_widget_get_accessible(GTK_WIDGET(window)));
    label_ = newPart(ATK_ROLE_LABEL, notification_);
    reinterpret_cast<Part*>(notification_)->child = label_;
}

Notice::~Notice() {
    if (!notification_) return;
    if (saying_) g_source_remove(saying_);
    g_object_unref(label_);
    g_object_unref(notification_);
}

void Notice::say(const std::string& text) {
    if (!notification_) return;
    text_ = text;
    // Below GTK's own idle work, among it the accessibility module's news of
    // the focus.
    if (!saying_) saying_ = g_idle_add_full(G_PRIORITY_LOW, &Notice::sayNow, this, nullptr);
}

gboolean Notice::sayNow(gpointer self) noexcept {
    Notice* notice = static_cast<Notice*>(self);
    notice->saying_ = 0;
    atk_object_set_name(notice->label_, notice->text_.c_str());
    // A notification "shows": that is what screen readers present.
    atk_object_notify_state_change(notice->notification_, ATK_STATE_SHOWING, TRUE);
    return FALSE;
}

} // namespace widgets

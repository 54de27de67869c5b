#include "widgets/entryaccessible.h"

namespace widgets {
namespace {

GQuark invalidQuark() noexcept {
    static const GQuark quark = g_quark_from_static_string("widgets-entry-invalid");
    return quark;
}

bool isInvalid(GtkWidget* entry) noexcept {
    return g_object_get_qdata(G_OBJECT(entry), invalidQuark()) != nullptr;
}

// The module's accessible type for edits, derived; 0 until installed.
GType accessibleType = 0;
gpointer moduleClass = nullptr;

// ATK's C code calls the functions below; they make only C calls and cannot throw.

AtkStateSet* refStateSet(AtkObject* accessible) noexcept {
    AtkStateSet* states = ATK_OBJECT_CLASS(moduleClass)->ref_state_set(accessible);
    GtkWidget* entry = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
    if (entry && isInvalid(entry)) atk_state_set_add_state(states, ATK_STATE_INVALID_ENTRY);
    return states;
}

// The module calls its edits "text", the role of a document's text; screen
// readers announce an invalid entry only for the role "entry", which a
// single-line edit is.
void initialize(AtkObject* accessible, gpointer widget) noexcept {
    ATK_OBJECT_CLASS(moduleClass)->initialize(accessible, widget);
    atk_object_set_role(accessible, ATK_ROLE_ENTRY);
}

void accessibleClassInit(gpointer klass, gpointer) noexcept {
    moduleClass = g_type_class_peek_parent(klass);
    ATK_OBJECT_CLASS(klass)->initialize = initialize;
    ATK_OBJECT_CLASS(klass)->ref_state_set = refStateSet;
}

// The factory the registry asks for every GtkEntry's accessible object. It
// builds them as the module's own factory does: the object, then its
// initialization with the widget.
AtkObject* createAccessible(GObject* entry) noexcept {
    AtkObject* accessible = ATK_OBJECT(g_object_new(accessibleType, nullptr));
    atk_object_initialize(accessible, entry);
    return accessible;
}

GType getAccessibleType() noexcept {
    return accessibleType;
}

void factoryClassInit(gpointer klass, gpointer) noexcept {
    AtkObjectFactoryClass* factory = ATK_OBJECT_FACTORY_CLASS(klass);
    factory->create_accessible = createAccessible;
    factory->get_accessible_type = getAccessibleType;
}

} // namespace

void installEntryAccessible() {
    if (accessibleType) return;
    AtkRegistry* registry = atk_get_default_registry();
    if (atk_registry_get_factory_type(registry, GTK_TYPE_ENTRY) == G_TYPE_INVALID) return;
    GType moduleType = atk_object_factory_get_accessible_type(atk_registry_get_factory(registry, GTK_TYPE_ENTRY));
    GTypeQuery module;
    g_type_query(moduleType, &module);
    accessibleType = g_type_register_static_simple(moduleType, "WidgetsEntryAccessible", module.class_size,
                                                   accessibleClassInit, module.instance_size, nullptr, GTypeFlags{});
    GType factoryType = g_type_register_static_simple(ATK_TYPE_OBJECT_FACTORY, "WidgetsEntryAccessibleFactory",
                                                      sizeof(AtkObjectFactoryClass), factoryClassInit,
                                                      sizeof(AtkObjectFactory), nullptr, GTypeFlags{});
    atk_registry_set_factory_type(registry, GTK_TYPE_ENTRY, factoryType);
}

void setEntryInvalid(GtkWidget* entry, bool invalid) {
    if (isInvalid(entry) == invalid) return;
    g_object_set_qdata(G_OBJECT(entry), invalidQuark(), invalid ? entry : nullptr);
    if (accessibleType) atk_object_notify_state_change(gtk_widget_get_accessible(entry), ATK_STATE_INVALID_ENTRY, invalid);
}

} // namespace widgets

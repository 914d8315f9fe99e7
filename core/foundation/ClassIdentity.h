#pragma once

#include <type_traits>

namespace Velt {

// The identity token of a class: the address of the class's static ClassId function.
using TClassId = void (*)();

} // namespace Velt

// Run-time class identity for engine classes: one line in the class body, one line in the
// class's .cpp.
//
//     class TSurfaceTexture : public TTexture {
//     public:
//         VG_DECLARE_CLASS(TSurfaceTexture);
//         ...
//     };
//
//     VG_DEFINE_CLASS(TSurfaceTexture, TTexture);    // in TSurfaceTexture.cpp
//
// A class whose base carries no identity uses VG_DECLARE_ROOT_CLASS and
// VG_DEFINE_ROOT_CLASS instead.
//
// Contract:
// - Token: &Class::ClassId, of type TClassId. It is never null and differs between any two
//   classes. ClassId does nothing; its body reads a volatile static that belongs to its class
//   alone, so that no two ClassId functions have the same code and identical-code folding,
//   by the optimiser or by the linker, can not give two classes one token.
// - GetClassName: the class name as written in the define macro, as a string literal.
// - Root classes: IsKindOf and IsA are true for the class's own token only.
// - Derived classes (VG_DEFINE_CLASS): IsKindOf is true for the own token, else it is what
//   the base's IsKindOf answers; IsA answers what IsKindOf answers.
// - VG_DEFINE_CLASS_EXACT_ISA: IsKindOf as for a derived class; IsA is true for the own token
//   only.
// - VG_DEFINE_CLASS_ID_AND_NAME: ClassId and GetClassName only; the class writes IsKindOf
//   and IsA itself, for a rule of its own.
// - Virtual order: GetClassName, IsKindOf and IsA, in that order, are the first virtual
//   functions of a root class, before its destructor; stored data and peers rely on that
//   order. VG_DECLARE_ROOT_CLASS therefore comes before every other virtual function of the
//   class, the destructor included.
// - The declare macros belong in a public section and change no access. The define macros
//   belong at namespace scope in the class's namespace; the derived forms fail to compile
//   when the named base is not a base of the class.
// - The answers never change at run time and may be asked from any thread.

// The class body of a class whose base carries no identity.
#define VG_DECLARE_ROOT_CLASS(Class)                       \
    static void ClassId();                                 \
    virtual const char* GetClassName() const;              \
    virtual bool IsKindOf(::Velt::TClassId classId) const; \
    virtual bool IsA(::Velt::TClassId classId) const

// The class body of a class whose base has an identity.
#define VG_DECLARE_CLASS(Class)                             \
    static void ClassId();                                  \
    const char* GetClassName() const override;              \
    bool IsKindOf(::Velt::TClassId classId) const override; \
    bool IsA(::Velt::TClassId classId) const override

// For a root class: IsKindOf and IsA are true for the own token only.
#define VG_DEFINE_ROOT_CLASS(Class)                      \
    VG_DEFINE_CLASS_ID_AND_NAME(Class);                  \
    bool Class::IsKindOf(::Velt::TClassId classId) const \
    {                                                    \
        return classId == &Class::ClassId;               \
    }                                                    \
    bool Class::IsA(::Velt::TClassId classId) const      \
    {                                                    \
        return classId == &Class::ClassId;               \
    }                                                    \
    VG_CLASS_IDENTITY_END_

// For a derived class: IsKindOf is true for the own token or when the base's is; IsA
// answers what IsKindOf answers.
#define VG_DEFINE_CLASS(Class, Base)                \
    VG_DEFINE_CLASS_ID_AND_NAME(Class);             \
    VG_DEFINE_CLASS_IS_KIND_OF_(Class, Base);       \
    bool Class::IsA(::Velt::TClassId classId) const \
    {                                               \
        return IsKindOf(classId);                   \
    }                                               \
    VG_CLASS_IDENTITY_END_

// For a derived class whose IsA is true for its own token only.
#define VG_DEFINE_CLASS_EXACT_ISA(Class, Base)      \
    VG_DEFINE_CLASS_ID_AND_NAME(Class);             \
    VG_DEFINE_CLASS_IS_KIND_OF_(Class, Base);       \
    bool Class::IsA(::Velt::TClassId classId) const \
    {                                               \
        return classId == &Class::ClassId;          \
    }                                               \
    VG_CLASS_IDENTITY_END_

// ClassId and GetClassName; the class defines IsKindOf and IsA itself.
#define VG_DEFINE_CLASS_ID_AND_NAME(Class)  \
    void Class::ClassId()                   \
    {                                       \
        static volatile char classMark;     \
        (void)classMark;                    \
    }                                       \
    const char* Class::GetClassName() const \
    {                                       \
        return #Class;                      \
    }                                       \
    VG_CLASS_IDENTITY_END_

// IsKindOf of the derived forms.
#define VG_DEFINE_CLASS_IS_KIND_OF_(Class, Base)                                                \
    static_assert(::std::is_base_of<Base, Class>::value && !::std::is_same<Base, Class>::value, \
        #Base " is not a base of " #Class);                                                     \
    bool Class::IsKindOf(::Velt::TClassId classId) const                                        \
    {                                                                                           \
        return classId == &Class::ClassId || Base::IsKindOf(classId);                           \
    }                                                                                           \
    VG_CLASS_IDENTITY_END_

// Classes whose identity token is their factory (windows, messages): ClassId takes no
// arguments and returns a new instance of the class made with its default constructor, or
// null for a class that cannot be made that way. The token type is the root's
// TFactoryClassId, so that a token can be called to create what it names. The answers follow
// the rules above; ClassId functions of uncreatable classes stay distinct like the others.
//
//     class TWindow {
//     public:
//         VG_DECLARE_ROOT_FACTORY_CLASS(TWindow);
//     };
//     class TButton : public TLayeredWindow {
//     public:
//         VG_DECLARE_FACTORY_CLASS(TButton);
//     };
//     VG_DEFINE_ROOT_FACTORY_CLASS(TWindow);          // IsA exact, like a root class
//     VG_DEFINE_FACTORY_CLASS(TButton, TLayeredWindow);
//     VG_DEFINE_UNCREATABLE_CLASS(TModalWindow, TWindow);

// The class body of the root of a family of creatable classes.
#define VG_DECLARE_ROOT_FACTORY_CLASS(Class)              \
    using TFactoryProduct = Class;                        \
    using TFactoryClassId = Class* (*)();                 \
    static Class* ClassId();                              \
    virtual const char* GetClassName() const;             \
    virtual bool IsKindOf(TFactoryClassId classId) const; \
    virtual bool IsA(TFactoryClassId classId) const

// The class body of a class below such a root.
#define VG_DECLARE_FACTORY_CLASS(Class)                    \
    static TFactoryProduct* ClassId();                     \
    const char* GetClassName() const override;             \
    bool IsKindOf(TFactoryClassId classId) const override; \
    bool IsA(TFactoryClassId classId) const override

// The root: ClassId makes a Class; IsKindOf and IsA are true for the own token only.
#define VG_DEFINE_ROOT_FACTORY_CLASS(Class)                    \
    VG_DEFINE_FACTORY_ID_AND_NAME_(Class, return new Class()); \
    bool Class::IsKindOf(Class::TFactoryClassId classId) const \
    {                                                          \
        return classId == &Class::ClassId;                     \
    }                                                          \
    bool Class::IsA(Class::TFactoryClassId classId) const      \
    {                                                          \
        return classId == &Class::ClassId;                     \
    }                                                          \
    VG_CLASS_IDENTITY_END_

// A creatable derived class: ClassId makes a Class; IsA answers what IsKindOf answers.
#define VG_DEFINE_FACTORY_CLASS(Class, Base)                   \
    VG_DEFINE_FACTORY_ID_AND_NAME_(Class, return new Class()); \
    VG_DEFINE_FACTORY_FAMILY_(Class, Base)

// A derived class that cannot be made without arguments: ClassId returns null.
#define VG_DEFINE_UNCREATABLE_CLASS(Class, Base)           \
    VG_DEFINE_FACTORY_ID_AND_NAME_(Class, return nullptr); \
    VG_DEFINE_FACTORY_FAMILY_(Class, Base)

#define VG_DEFINE_FACTORY_ID_AND_NAME_(Class, body) \
    Class::TFactoryProduct* Class::ClassId()        \
    {                                               \
        static volatile char classMark;             \
        (void)classMark;                            \
        body;                                       \
    }                                               \
    const char* Class::GetClassName() const         \
    {                                               \
        return #Class;                              \
    }                                               \
    VG_CLASS_IDENTITY_END_

#define VG_DEFINE_FACTORY_FAMILY_(Class, Base)                                                  \
    static_assert(::std::is_base_of<Base, Class>::value && !::std::is_same<Base, Class>::value, \
        #Base " is not a base of " #Class);                                                     \
    bool Class::IsKindOf(Class::TFactoryClassId classId) const                                  \
    {                                                                                           \
        return classId == &Class::ClassId || Base::IsKindOf(classId);                           \
    }                                                                                           \
    bool Class::IsA(Class::TFactoryClassId classId) const                                       \
    {                                                                                           \
        return IsKindOf(classId);                                                               \
    }                                                                                           \
    VG_CLASS_IDENTITY_END_

// Classes whose IsKindOf answers for an explicit list of further classes instead of
// following the chain of bases: the list names, in order, the classes besides its own that
// the class counts as (normally every base with an identity, but a class may leave bases
// out). IsKindOf compares the own token first, then the listed ones in their order; IsA
// answers what IsKindOf answers. Every listed class must be a base of the class.
//
//     VG_DEFINE_CLASS_KINDS(GSTileActor, GSActor, MouseObject);
//     VG_DEFINE_FACTORY_CLASS_KINDS(DelegateWindow, BaseWindow, TWindow);

namespace Velt {

// True when the token is the ClassId of one of the classes, compared in their order.
template <typename... Classes, typename Token>
bool ClassIdIsOneOf(Token classId)
{
    return ((classId == &Classes::ClassId) || ...);
}

// True when every one of Bases is a proper base of Class.
template <typename Class, typename... Bases>
constexpr bool AreBasesOf()
{
    return ((::std::is_base_of<Bases, Class>::value && !::std::is_same<Bases, Class>::value) && ...);
}

} // namespace Velt

// A class declared with VG_DECLARE_CLASS whose IsKindOf is the own token and the listed
// classes.
#define VG_DEFINE_CLASS_KINDS(Class, ...) \
    VG_DEFINE_CLASS_ID_AND_NAME(Class);   \
    VG_DEFINE_KINDS_(Class, ::Velt::TClassId, __VA_ARGS__)

// A creatable window-family class (VG_DECLARE_FACTORY_CLASS) whose IsKindOf is the own
// token and the listed classes.
#define VG_DEFINE_FACTORY_CLASS_KINDS(Class, ...)              \
    VG_DEFINE_FACTORY_ID_AND_NAME_(Class, return new Class()); \
    VG_DEFINE_KINDS_(Class, Class::TFactoryClassId, __VA_ARGS__)

#define VG_DEFINE_KINDS_(Class, Token, ...)                                                             \
    static_assert(::Velt::AreBasesOf<Class, __VA_ARGS__>(), "a listed class is not a base of " #Class); \
    bool Class::IsKindOf(Token classId) const                                                           \
    {                                                                                                   \
        return ::Velt::ClassIdIsOneOf<Class, __VA_ARGS__>(classId);                                     \
    }                                                                                                   \
    bool Class::IsA(Token classId) const                                                                \
    {                                                                                                   \
        return IsKindOf(classId);                                                                       \
    }                                                                                                   \
    VG_CLASS_IDENTITY_END_

namespace Velt {

// The object as a Target when it is of that kind (its IsKindOf answers Target's class id);
// null otherwise, also for a null object. The one checked downcast between engine and game
// classes: no compiler type information is used.
template <typename Target, typename Source>
Target* KindCast(Source* object)
{
    return object != nullptr && object->IsKindOf(&Target::ClassId) ? static_cast<Target*>(object) : nullptr;
}

} // namespace Velt

// Ends every define macro with a declaration, so that each use takes a semicolon like any
// other declaration.
#define VG_CLASS_IDENTITY_END_ static_assert(true, "")

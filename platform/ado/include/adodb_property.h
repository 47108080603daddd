// Properties of the ADO objects in the form callers write them:
// rs->adoEOF, rs->Fields->Item[L"名称"]->Value, cmd->CommandText = sql.
// The original compiler offers such properties as a language extension that
// turns them into Get/Put calls; here each property is a small member
// object that makes the same calls on the object that holds it.
#pragma once

#include <type_traits>
#include <utility>

#include "comdef.h"

namespace vaelmor::ado {

// A property read with Get. It converts to its type where one is expected,
// and to whatever that type converts to in a cast: (LPCSTR)field->Name
// keeps the text alive in the property until it is read again, as the
// temporary of the original lives to the end of the statement.
template <class Owner, class T, T (Owner::*Get)()>
class ReadProperty {
public:
    explicit ReadProperty(Owner* owner) : owner_(owner) {}
    ReadProperty(const ReadProperty&) = delete;
    ReadProperty& operator=(const ReadProperty&) = delete;

    operator T() const { return (owner_->*Get)(); }
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_constructible_v<U, T&>)
    explicit operator U() const {
        cache_ = (owner_->*Get)();
        return static_cast<U>(cache_);
    }
    // For properties that hold objects: field->Value of rs->Fields->Item[0].
    T operator->() const { return (owner_->*Get)(); }

protected:
    Owner* owner_;     // the object the property belongs to
    mutable T cache_;  // the last value cast to another type
};

// A property read with Get and written with Put.
template <class Owner, class T, T (Owner::*Get)(), class PutArg, void (Owner::*Put)(PutArg)>
class Property : public ReadProperty<Owner, T, Get> {
public:
    using ReadProperty<Owner, T, Get>::ReadProperty;
    Property& operator=(PutArg value) {
        (this->owner_->*Put)(value);
        return *this;
    }
    template <class V>
        requires(std::is_convertible_v<V, PutArg> && !std::is_same_v<std::decay_t<V>, Property>)
    Property& operator=(V&& value) {
        (this->owner_->*Put)(std::forward<V>(value));
        return *this;
    }
};

// An indexed property: rs->Collect[L"名称"], fields->Item[0].
template <class Owner, class T, T (Owner::*Get)(const _variant_t&),
          void (Owner::*Put)(const _variant_t&, const _variant_t&) = nullptr>
class IndexedProperty {
public:
    class Element {
    public:
        Element(Owner* owner, _variant_t index) : owner_(owner), index_(std::move(index)) {}
        operator T() const { return (owner_->*Get)(index_); }
        template <class U>
            requires(!std::is_same_v<U, T> && std::is_constructible_v<U, T&>)
        explicit operator U() const {
            cache_ = (owner_->*Get)(index_);
            return static_cast<U>(cache_);
        }
        T operator->() const { return (owner_->*Get)(index_); }
        Element& operator=(const _variant_t& value)
            requires(Put != nullptr)
        {
            (owner_->*Put)(index_, value);
            return *this;
        }

    private:
        Owner* owner_;
        _variant_t index_;
        mutable T cache_;
    };

    explicit IndexedProperty(Owner* owner) : owner_(owner) {}
    IndexedProperty(const IndexedProperty&) = delete;
    IndexedProperty& operator=(const IndexedProperty&) = delete;

    Element operator[](const _variant_t& index) const { return Element(owner_, index); }
    Element operator[](int index) const { return Element(owner_, _variant_t((long)index)); }
    Element operator[](long index) const { return Element(owner_, _variant_t(index)); }
    Element operator[](const char* name) const { return Element(owner_, _variant_t(name)); }
    Element operator[](const wchar_t* name) const { return Element(owner_, _variant_t(name)); }
    Element operator[](const _bstr_t& name) const { return Element(owner_, _variant_t(name)); }

private:
    Owner* owner_;
};

}  // namespace vaelmor::ado

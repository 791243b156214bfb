#pragma once
// A row of letter pieces in a layout: the answer slots, the pool tiles, the level-complete word. It is
// a plain node; it answers the layout reader only so that its pieces' "onClick" has somewhere to go.
//
// Threading: main thread.

#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/scene/Node.h>

#include <string>

class CharactersContainer : public stage::Node, public stage::MemberBinder, public stage::SelectorResolver {
  public:
    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    /// Binds no member.
    bool bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) override;
    /// "onClick" does nothing; the board hears its pieces through its own selectors.
    stage::ControlHandler resolveControlSelector(stage::Ref* target, const std::string& name) override;

  protected:
    CharactersContainer() = default;
};

class CharactersContainerLoader : public stage::NodeLoader {
  public:
    static CharactersContainerLoader* loader() { return stage::makeLoader<CharactersContainerLoader>(); }
    stage::Node* createNode() override { return stage::create<CharactersContainer>(); }
};

def all_items():
    return {}

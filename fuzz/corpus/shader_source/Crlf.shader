#pass P
#vertex
void main() {}
#fragment
void main() {}